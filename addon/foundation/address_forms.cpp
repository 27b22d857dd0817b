#include "foundation/address_forms.h"

#include "foundation/no_case.h"

#include <algorithm>
#include <cstdio>

namespace {

bool IsDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// Value of one escape digit: the first of a pair must be a decimal digit, the second may
// also be A to F (upper case already). -1 when the character does not qualify.
int EscapeDigit(char c, bool allowLetters) noexcept
{
    if (IsDigit(c))
        return c - '0';
    if (allowLetters && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char UpperAscii(char c) noexcept
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The path of a file address in file-system form; escapes are decoded when asked for.
// False when an escape is malformed (what was decoded so far is then meaningless).
bool ToFileSystemForm(std::string_view path, bool decodeEscapes, std::string& out)
{
    out.clear();
    out.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (c == '%' && decodeEscapes) {
            if (i + 2 >= path.size())
                return false; // an escape cut short by the end of the path
            const int high = EscapeDigit(UpperAscii(path[i + 1]), false);
            const int low = EscapeDigit(UpperAscii(path[i + 2]), true);
            if (high < 0 || low < 0)
                return false;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (c == '/') {
            out += '\\';
        } else if (c == '|') {
            out += ':';
        } else if (c == '#') {
            break;
        } else {
            out += c;
        }
    }
    return true;
}

} // namespace

const char* SchemePrefix(int scheme) noexcept
{
    switch (scheme) {
    case kSchemeFtp: return "ftp://";
    case kSchemeGopher: return "gopher://";
    case kSchemeHttp: return "http://";
    case kSchemeFile: return "file:///";
    case kSchemeMailto: return "mailto://";
    case kSchemeMid: return "mid://";
    case kSchemeCid: return "cid://";
    case kSchemeNews: return "news://";
    case kSchemeNntp: return "nntp://";
    case kSchemeProspero: return "prospero://";
    case kSchemeTelnet: return "telnet://";
    case kSchemeWais: return "wais://";
    case kSchemeAfs: return "afs://";
    case kSchemeHttps: return "https://";
    case kSchemeAbout: return "about:";
    case kSchemeJavascript: return "javascript:";
    default: return "";
    }
}

std::string DecodeFilePath(std::string_view path)
{
    std::string decoded;
    return ToFileSystemForm(path, true, decoded) ? decoded : std::string();
}

FileAddressParts SplitFileAddress(std::string_view crackedHost, std::string_view crackedPath)
{
    // With a malformed escape the path is given up, but the drive or share is still
    // taken from the undecoded text.
    std::string decoded;
    const bool wellFormed = ToFileSystemForm(crackedPath, true, decoded);
    if (!wellFormed)
        ToFileSystemForm(crackedPath, false, decoded);

    // A drive may come behind separators ("/C:/dir" or "\\C:\dir"): some crackers keep the
    // slashes of "file:///C|/..." in front of it. No server name has a colon, so such a
    // path always names the drive.
    const size_t letter = decoded.find_first_not_of("\\/");
    if (letter != 0 && letter != std::string::npos && decoded.size() > letter + 1 && decoded[letter + 1] == ':')
        decoded.erase(0, letter);

    // Drive, directory (up to the last separator) and file name, as the C library splits paths.
    std::string drive;
    size_t rest = 0;
    if (decoded.size() >= 2 && decoded[1] == ':') {
        drive = decoded.substr(0, 2);
        rest = 2;
    }
    const size_t lastSeparator = decoded.find_last_of("\\/");
    const size_t nameStart = (lastSeparator == std::string::npos || lastSeparator < rest) ? rest : lastSeparator + 1;
    std::string directory = decoded.substr(rest, nameStart - rest);
    std::replace(directory.begin(), directory.end(), '\\', '/');
    const std::string fileName = decoded.substr(nameStart);

    if (!drive.empty() || directory.compare(0, 2, "//") != 0)
        return {drive, wellFormed ? directory + fileName : std::string()};

    // UNC: "//server/share" is the host, the rest of the directory starts the path.
    const size_t afterServer = directory.find('/', 2);
    const size_t afterShare = afterServer == std::string::npos ? std::string::npos : directory.find('/', afterServer + 1);
    if (afterShare == std::string::npos)
        return {std::string(crackedHost), std::string(crackedPath)};
    return {directory.substr(0, afterShare), wellFormed ? directory.substr(afterShare) + fileName : std::string()};
}

std::optional<std::string> DomainPattern(std::string_view host)
{
    const bool numeric = !host.empty() && host.find_first_not_of("0123456789.") == std::string_view::npos;
    if (numeric || host.substr(0, 2) == "*.")
        return std::nullopt;

    const size_t firstDot = host.find('.');
    if (firstDot != std::string_view::npos) {
        if (host.find('.', firstDot + 1) != std::string_view::npos)
            return "*" + std::string(host.substr(firstDot));
        return "*." + std::string(host);
    }
    if (host.size() >= 2 && host[1] == ':')
        return std::string(kAllLocalFiles);
    if (host.substr(0, 2) == "//") {
        const size_t slash = host.find('/', 2);
        if (slash != std::string_view::npos)
            return std::string(host.substr(0, slash));
    }
    return std::nullopt;
}

bool IsScriptUrl(std::string_view address) noexcept
{
    return StartsWithNoCase(address, "javascript:") || StartsWithNoCase(address, "vbscript:");
}

bool IsHttpsUrl(std::string_view address) noexcept
{
    return StartsWithNoCase(address, "https://");
}

bool IsAboutBlank(std::string_view address) noexcept
{
    return EqualsNoCase(address, "about:blank");
}

std::string EscapeNonAlnum(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size() * 3);
    for (const char c : text) {
        const bool alnum = IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (alnum) {
            escaped += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02x", static_cast<unsigned char>(c));
            escaped += hex;
        }
    }
    return escaped;
}
