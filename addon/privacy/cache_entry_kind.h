// What a URL cache entry holds, told from its source address.
#pragma once

#include <string>

enum class CacheEntryKind {
    Other,    // left alone by every cleanup
    Cookie,   // "cookie:..."
    History,  // "visited:..."
    File,     // "http:..." or "https:..."
    SiteIcon, // any address with "favicon.ico" in it, whatever its beginning
};

CacheEntryKind ClassifyCacheEntry(const std::string& sourceAddress);
