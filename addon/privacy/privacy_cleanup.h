// One cleanup of the user's browsing traces: the chosen items of the URL cache, the typed
// addresses, the recent documents and the history store.
#pragma once

#include "privacy/cleanup_request.h"

#include <windows.h>

// Clears what the request names and counts what went; with showResult, tells the user
// what was freed when anything was. Each item is cleared on its own: a cache that cannot
// be walked (an empty one fails its first call) keeps none of the other items from going.
CleanupCounters RunCleanup(const CleanupRequest& request);

// "AdWarden deleted ... files, ... Favicons, and ... cookies ...", owned by the active
// window; nothing when nothing was deleted.
void ShowCleanupResult(const CleanupCounters& counters);
