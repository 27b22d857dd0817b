#include "options/view_source/source_addresses.h"

#include "foundation/address_forms.h"
#include "foundation/no_case.h"
#include "foundation/url_crack.h"
#include "foundation/utilities.h"

#include <windows.h>

#include <algorithm>

namespace {

// A text that can stand between double quotes on a command line as one argument.
bool Quotable(const std::string& text) noexcept
{
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
        return c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

bool IsFolder(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::string> FilePathOf(const UrlParts& parts)
{
    std::string path = parts.host + parts.path;
    ReplaceChar(path, '/', '\\');
    if (!Quotable(path) || path.size() >= MAX_PATH)
        return std::nullopt;
    return path;
}

} // namespace

bool IsSpecialSourceAddress(std::string_view address) noexcept
{
    return address.empty() || IsScriptUrl(address) || StartsWithNoCase(address, "view-source:");
}

bool IsViewableSourceAddress(const std::string& address)
{
    UrlParts parts;
    if (!CrackUrlParts(address, true, parts))
        return true;
    if (parts.scheme == kSchemeHttp || parts.scheme == kSchemeHttps)
        return true;
    if (parts.scheme != kSchemeFile)
        return false;
    const std::optional<std::string> path = FilePathOf(parts);
    return !path || !IsFolder(*path);
}

std::optional<std::string> LocalFileOf(const std::string& address)
{
    UrlParts parts;
    if (!CrackUrlParts(address, true, parts) || parts.scheme != kSchemeFile)
        return std::nullopt;
    return FilePathOf(parts);
}

std::string SourceBase(const std::string& documentAddress)
{
    return FolderUrl(documentAddress, false);
}

std::string RetryAddress(const std::string& reference, const std::string& base)
{
    if (base.empty() || reference.empty())
        return std::string();
    if (reference[0] == '/') {
        const std::string root = ServerUrl(base, false);
        return root.empty() ? std::string() : root + reference;
    }
    return CanonicalizeForBrowser(base + reference);
}

std::optional<std::string> ViewerCommandLine(const std::string& program, const std::string& file)
{
    if (!Quotable(program) || !Quotable(file))
        return std::nullopt;
    return "\"" + program + "\" \"" + file + "\"";
}

std::optional<std::string> QuotedProgram(const std::string& program)
{
    if (!Quotable(program))
        return std::nullopt;
    return "\"" + program + "\"";
}

std::string AddressForMessage(const std::string& address)
{
    constexpr size_t kShown = 300;
    return address.size() <= kShown ? address : address.substr(0, kShown) + "...";
}
