// The URL cache pass of a cleanup: cookies (but for the exceptions), cached files, site
// icons and visits.
#pragma once

#include "privacy/cleanup_request.h"

// Deletes the entries the request names and counts them. False when the cache could not
// be walked to its end; what was deleted until then stays deleted and counted.
bool ClearCacheEntries(const CleanupRequest& request, CleanupCounters& counters);
