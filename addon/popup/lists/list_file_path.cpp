/*
 * Picks the path of a list's file, trying the configured setting before the data folder.
 */
#include "popup/lists/list_file_path.h"

#include "foundation/data_folder.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"

const char* ListFileName(SiteListKind kind) noexcept
{
    return kind == SiteListKind::Allow ? "Allow.npp" : "Exclude.npp";
}

ListFileLocation ListFilePath(SiteListKind kind, const std::string& fileName, bool local)
{
    // Tested before the setting is read, so a list without a file name stays without a file even
    // when a path is configured.
    if (fileName.size() < 3)
        return {std::string(), false};
    if (!local) {
        std::string configured =
            ReadSetting(kind == SiteListKind::Allow ? setting::AllowListName : setting::ExcludeListName);
        if (!configured.empty())
            return {std::move(configured), true};
    }
    return {JoinPath(GetDataFolder(), fileName), false};
}
