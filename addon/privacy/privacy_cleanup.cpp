#include "privacy/privacy_cleanup.h"

#include "foundation/format_text.h"
#include "foundation/trace.h"
#include "foundation/utilities.h"
#include "privacy/cache_cleanup.h"
#include "privacy/history_store.h"
#include "privacy/recent_documents.h"
#include "privacy/typed_addresses.h"
#include "resources/resource.h"

CleanupCounters RunCleanup(const CleanupRequest& request)
{
    CleanupCounters counters;
    if (request.clearTypedAddresses && !ClearTypedAddresses())
        Trace("Cleanup: some typed addresses could not be deleted\r\n");
    // The browser's walk stopped the whole cleanup at a failing first call, and an empty
    // cache fails it with "no more items": the recent documents and the history store
    // were then never cleared.
    if (request.WalksCache())
        ClearCacheEntries(request, counters);
    if (request.clearRecentDocuments)
        ClearRecentDocuments(counters);
    if (request.clearHistory && !ClearHistoryStore())
        Trace("Cleanup: the history store could not be cleared\r\n");
    if (counters.notDeleted)
        Trace("Cleanup: %lu items could not be deleted\r\n", counters.notDeleted);
    if (request.showResult)
        ShowCleanupResult(counters);
    return counters;
}

void ShowCleanupResult(const CleanupCounters& counters)
{
    if (!counters.AnythingDeleted())
        return;
    const std::string text =
        FillPlaceholders(LoadResourceString(IDS_CLEANUP_RESULT),
                         {std::to_string(counters.files), std::to_string(counters.siteIcons),
                          std::to_string(counters.cookies), std::to_string(counters.bytesFreed)});
    ::MessageBoxA(::GetActiveWindow(), text.c_str(), LoadResourceString(IDS_PROJNAME).c_str(), MB_OK);
}
