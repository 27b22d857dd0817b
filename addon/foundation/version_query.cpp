/*
 * Builds the query from the module's file version and the DownloadSource setting. Version "2, 0,
 * 1, 12" with source "x" gives "?version=20112&src=x"; a version without digits or dots gives
 * nullopt before the setting is read.
 */
#include "foundation/version_query.h"

#include "foundation/module_version.h"
#include "foundation/settings.h"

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
