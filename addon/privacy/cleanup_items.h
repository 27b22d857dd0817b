// The items of a cleanup as bits of ExitCacheLogPrefs (and, 0x0100 up, of ViewSourcePrefs)
// and as the check boxes of the exit query, the cache query and the Exit options page.
#pragma once

#include "foundation/sp_dialog_base.h"
#include "privacy/cleanup_request.h"

#include <windows.h>

namespace cleanup_bit {
inline constexpr DWORD kPopupLog = 0x0001;
inline constexpr DWORD kBlockedCount = 0x0002;
inline constexpr DWORD kAnnoyanceCount = 0x0004;
inline constexpr DWORD kAskAtExit = 0x0008;
inline constexpr DWORD kFiles = 0x0100;
inline constexpr DWORD kCookies = 0x0200;
inline constexpr DWORD kSiteIcons = 0x0400;
inline constexpr DWORD kHistory = 0x0800;
inline constexpr DWORD kTypedAddresses = 0x1000;
inline constexpr DWORD kRecentDocuments = 0x2000;
// What the exit choices own of ExitCacheLogPrefs; every other bit is kept on a write.
inline constexpr DWORD kExitMask = 0x3f0f;
// What the cache query owns of ViewSourcePrefs.
inline constexpr DWORD kCacheQueryMask = 0x3f00;
} // namespace cleanup_bit

// Each check box with the bit it stands for; the boxes a dialog lacks are skipped.
void CheckCleanupBoxes(HWND dialog, DWORD bits, DWORD mask);
DWORD CheckedCleanupBits(HWND dialog, DWORD mask);
// The boxes' tooltips, on a dialog whose tooltip control exists.
void AddCleanupTips(CSPDialogBase& dialog, DWORD mask);

// Button 321 ("Set cookie delete exceptions...") is of use only while cookies are to go.
void EnableExceptionsButton(HWND dialog);

// A request for the items 0x0100 to 0x2000 of the bits.
CleanupRequest RequestFor(DWORD bits, IInternetSecurityManager* zones, bool showResult);

// The stored value with the mask's bits replaced by those of bits.
inline DWORD ReplaceBits(DWORD stored, DWORD bits, DWORD mask) noexcept
{
    return (stored & ~mask) | (bits & mask);
}
