#include "privacy/cache_entry_kind.h"

#include "foundation/no_case.h"

CacheEntryKind ClassifyCacheEntry(const std::string& sourceAddress)
{
    // Checked first: the browser files site icons under every kind of address, and one
    // filed as a visit is still a picture on the disk.
    if (ContainsNoCase(sourceAddress, "favicon.ico"))
        return CacheEntryKind::SiteIcon;
    if (StartsWithNoCase(sourceAddress, "cookie:"))
        return CacheEntryKind::Cookie;
    if (StartsWithNoCase(sourceAddress, "visited:"))
        return CacheEntryKind::History;
    if (StartsWithNoCase(sourceAddress, "http:") || StartsWithNoCase(sourceAddress, "https:"))
        return CacheEntryKind::File;
    return CacheEntryKind::Other;
}
