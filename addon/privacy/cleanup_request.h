// What one cleanup is asked to clear, and what it cleared.
#pragma once

#include <windows.h>
#include <urlmon.h>

struct CleanupRequest {
    bool deleteCookies = false;
    // Asked for the Trusted sites exception of the cookies; nullptr leaves that rule out.
    IInternetSecurityManager* zones = nullptr;
    bool deleteFiles = false;
    bool deleteSiteIcons = false;
    bool clearHistory = false;
    bool clearTypedAddresses = false;
    bool clearRecentDocuments = false;
    bool showResult = false;

    bool WalksCache() const noexcept { return deleteCookies || deleteFiles || deleteSiteIcons || clearHistory; }
};

struct CleanupCounters {
    DWORD files = 0;     // cached files and recent documents
    DWORD siteIcons = 0;
    DWORD cookies = 0;   // cookie files
    DWORD bytesFreed = 0; // low 32 bits of each size, summed as the result message shows them
    DWORD notDeleted = 0; // cache entries and recent documents that were to go and stayed

    bool AnythingDeleted() const noexcept { return files || siteIcons || cookies || bytesFreed; }
};
