#include "foundation/version_query.h"

#include "foundation/settings.h"
#include "foundation/utilities.h"

#include <windows.h>

#include <algorithm>
#include <vector>

std::string ModuleFileVersion()
{
    const std::string path = ModuleFilePath();
    DWORD ignored = 0;
    const DWORD size = path.empty() ? 0 : ::GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0)
        return std::string();
    std::vector<char> block(size);
    if (!::GetFileVersionInfoA(path.c_str(), 0, size, block.data()))
        return std::string();
    char* text = nullptr;
    UINT length = 0;
    if (!::VerQueryValueA(block.data(), "\\StringFileInfo\\040904B0\\FileVersion", reinterpret_cast<void**>(&text),
                          &length) || !text)
        return std::string();
    // The length counts the terminating zero when there is one; it is never trusted
    // beyond the block.
    const char* const end = block.data() + block.size();
    if (text < block.data() || text >= end)
        return std::string();
    const size_t most = std::min<size_t>(length, static_cast<size_t>(end - text));
    return std::string(text, std::find(text, text + most, '\0'));
}

std::string VersionDigits(const std::string& text)
{
    std::string digits;
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || c == '.')
            digits.push_back(c);
    }
    return digits;
}

std::string FormatVersionQuery(const std::string& versionDigits, const std::string& source)
{
    return "?version=" + versionDigits + "&src=" + source;
}

std::optional<std::string> VersionQuery()
{
    const std::string version = VersionDigits(ModuleFileVersion());
    if (version.empty())
        return std::nullopt;
    return FormatVersionQuery(version, ReadSetting(setting::DownloadSource));
}
