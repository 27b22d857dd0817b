#include "foundation/version_query.h"

#include "foundation/settings.h"
#include "foundation/utilities.h"

#include <windows.h>

#include <cctype>
#include <vector>

std::string ModuleFileVersion()
{
    char path[MAX_PATH] = {};
    if (!::GetModuleFileNameA(ModuleInstance(), path, MAX_PATH))
        return std::string();
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(path, &ignored);
    if (!size)
        return std::string();
    std::vector<char> block(size);
    if (!::GetFileVersionInfoA(path, 0, size, block.data()))
        return std::string();
    char* text = nullptr;
    UINT length = 0;
    if (!::VerQueryValueA(block.data(), "\\StringFileInfo\\040904B0\\FileVersion", reinterpret_cast<void**>(&text),
                          &length) || !text)
        return std::string();
    std::string version;
    for (UINT i = 0; i < length && text[i]; ++i)
        if (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')
            version += text[i];
    return version;
}

std::string FormatVersionQuery(const std::string& fileVersion, const std::string& source)
{
    return "?version=" + fileVersion + "&src=" + source;
}

std::optional<std::string> VersionQuery()
{
    const std::string version = ModuleFileVersion();
    if (version.empty())
        return std::nullopt;
    return FormatVersionQuery(version, ReadSetting(setting::DownloadSource));
}
