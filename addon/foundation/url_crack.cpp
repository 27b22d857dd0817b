#include "foundation/url_crack.h"

#include "foundation/no_case.h"

#include <cstring>
#include <vector>

namespace {

constexpr DWORD kCanonicalizeFlagMask = 0x3E000000;

// InternetCanonicalizeUrlA into a buffer of the given size; when the platform answers that
// the buffer is too small, once more with exactly the size it asks for.
bool Canonicalize(const char* address, DWORD flags, DWORD bufferSize, std::string& canonical)
{
    std::vector<char> buffer(bufferSize);
    DWORD size = bufferSize;
    if (!::InternetCanonicalizeUrlA(address, buffer.data(), &size, flags)) {
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return false;
        buffer.assign(size, '\0');
        if (!::InternetCanonicalizeUrlA(address, buffer.data(), &size, flags))
            return false;
    }
    // The text ends at its terminator: Wine leaves the size untouched for an empty address.
    canonical.assign(buffer.data(), ::strnlen(buffer.data(), buffer.size()));
    return true;
}

// The scheme code of a cracked address, from the cracker's INTERNET_SCHEME value and the
// scheme name it found.
int SchemeCodeFor(int platformScheme, std::string_view schemeName) noexcept
{
    switch (platformScheme) {
    case INTERNET_SCHEME_FTP: return kSchemeFtp;
    case INTERNET_SCHEME_GOPHER: return kSchemeGopher;
    case INTERNET_SCHEME_HTTP: return kSchemeHttp;
    case INTERNET_SCHEME_HTTPS: return kSchemeHttps;
    case INTERNET_SCHEME_FILE: return kSchemeFile;
    case INTERNET_SCHEME_MAILTO: return kSchemeMailto;
    case INTERNET_SCHEME_NEWS: return kSchemeNntp;
    default:
        break;
    }
    // Older crackers report "javascript:" as a scheme they do not know, newer ones (Wine's
    // among them) as INTERNET_SCHEME_JAVASCRIPT; either way it is told by its name, so a
    // script address keeps its prefix when it is rebuilt.
    if (EqualsNoCase(schemeName, "about"))
        return kSchemeAbout;
    if (EqualsNoCase(schemeName, "javascript"))
        return kSchemeJavascript;
    return kSchemeUnknown;
}

// Cracks an address that is already canonical into the caller's record.
bool CrackCanonical(const std::string& canonical, URL_COMPONENTSA& parts, int& scheme, INTERNET_PORT& port)
{
    if (!::InternetCrackUrlA(canonical.c_str(), 0, 0, &parts))
        return false;
    port = parts.nPort;
    scheme = SchemeCodeFor(parts.nScheme, std::string_view(parts.lpszScheme ? parts.lpszScheme : "", parts.dwSchemeLength));
    return true;
}

} // namespace

bool CrackUrl(const char* address, URL_COMPONENTSA& parts, int& scheme, INTERNET_PORT& port, DWORD flags)
{
    scheme = kSchemeUnknown;
    port = 0;
    std::string canonical;
    if (!Canonicalize(address, flags & kCanonicalizeFlagMask, kMaxUrlLength, canonical))
        return false;
    return CrackCanonical(canonical, parts, scheme, port);
}

bool CrackUrlParts(const std::string& address, bool decode, UrlParts& parts)
{
    parts = UrlParts();
    std::string canonical;
    if (!Canonicalize(address.c_str(), decode ? ICU_DECODE : ICU_BROWSER_MODE, kMaxUrlLength, canonical))
        return false;
    // Host and path get room for the whole canonical address: a page can make its address
    // as long as it likes, and one that did not fit would escape every list.
    const size_t room = canonical.size() + 1;
    char scheme[kMaxSchemeLength];
    std::vector<char> host(room);
    std::vector<char> path(room);
    URL_COMPONENTSA components = {};
    components.dwStructSize = sizeof components;
    components.lpszScheme = scheme;
    components.dwSchemeLength = sizeof scheme;
    components.lpszHostName = host.data();
    components.dwHostNameLength = static_cast<DWORD>(host.size());
    components.lpszUrlPath = path.data();
    components.dwUrlPathLength = static_cast<DWORD>(path.size());

    int schemeCode = kSchemeUnknown;
    INTERNET_PORT port = 0;
    if (!CrackCanonical(canonical, components, schemeCode, port))
        return false;

    parts.scheme = schemeCode;
    parts.port = port;
    parts.host.assign(host.data(), components.dwHostNameLength);
    parts.path.assign(path.data(), components.dwUrlPathLength);
    if (schemeCode == kSchemeFile) {
        // Wine's decoding canonicaliser turns a file address into "file://" followed by a
        // DOS path ("file://\C|\dir\x.html", "file://\\server\share\x.html"), which its
        // cracker then hands back as the host. A host never starts with a separator, so
        // such a host is the front of the path.
        if (!parts.host.empty() && (parts.host[0] == '\\' || parts.host[0] == '/')) {
            parts.path.insert(0, parts.host);
            parts.host.clear();
        }
        FileAddressParts file = SplitFileAddress(parts.host, parts.path);
        parts.host = std::move(file.host);
        parts.path = std::move(file.path);
    }
    return true;
}

std::string NormalizeUrl(const std::string& address, bool decode)
{
    UrlParts parts;
    if (!CrackUrlParts(address, decode, parts))
        return std::string();
    return SchemePrefix(parts.scheme) + parts.host + parts.path;
}

std::string FolderUrl(const std::string& address, bool decode)
{
    std::string folder = NormalizeUrl(address, decode);
    const size_t lastSlash = folder.rfind('/');
    if (lastSlash != std::string::npos)
        folder.erase(lastSlash + 1);
    return folder;
}

std::string ServerUrl(const std::string& address, bool decode)
{
    UrlParts parts;
    if (!CrackUrlParts(address, decode, parts))
        return std::string();
    return SchemePrefix(parts.scheme) + parts.host + parts.path.substr(0, parts.path.find('/'));
}

std::string HostOf(const std::string& address)
{
    UrlParts parts;
    return CrackUrlParts(address, true, parts) ? parts.host : std::string();
}

std::string DomainOf(const std::string& address)
{
    const std::string host = HostOf(address);
    return DomainPattern(host).value_or(host);
}

namespace {

std::string CanonicalizeOrKeep(const std::string& address, DWORD flags)
{
    std::string canonical;
    const DWORD room = static_cast<DWORD>(address.size() * 3 + 1);
    if (!Canonicalize(address.c_str(), flags, room, canonical))
        return address;
    return canonical;
}

} // namespace

std::string CanonicalizeDecoded(const std::string& address)
{
    return CanonicalizeOrKeep(address, ICU_DECODE | ICU_NO_ENCODE);
}

std::string CanonicalizeForBrowser(const std::string& address)
{
    return CanonicalizeOrKeep(address, ICU_BROWSER_MODE);
}
