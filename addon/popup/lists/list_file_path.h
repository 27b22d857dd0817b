// Where a site list's file lives: the administrator's path when one is configured,
// otherwise the user's data folder.
#pragma once

#include "popup/decision/site_list_kind.h"

#include <string>

// The list's file name in the data folder.
const char* ListFileName(SiteListKind kind) noexcept;

struct ListFileLocation {
    std::string path;  // empty: the list has no file
    bool administered; // the path came from AllowListName / ExcludeListName
};

// Unless local is set, the configured path (AllowListName or ExcludeListName) when it is
// not empty; otherwise the data folder followed by fileName. A file name shorter than
// three characters means that the list has no file.
ListFileLocation ListFilePath(SiteListKind kind, const std::string& fileName, bool local);
