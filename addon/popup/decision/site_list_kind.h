// The two site lists a popup is looked up in. The decision names them; the lists
// themselves live a room above it (popup/lists) and answer through SiteListLookup.
#pragma once

enum class SiteListKind {
    Allow, // "Allow.npp", AllowListName
    Block, // "Exclude.npp", ExcludeListName
};
