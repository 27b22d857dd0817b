// The Internet zone's action policies, as levels read and set them: read straight from the
// user's zone key, written through the platform's zone manager so that the browser hears of
// them as it would from its own options dialog.
#pragma once

#include <windows.h>

// URL actions whose policies levels set.
namespace url_action {
inline constexpr DWORD kDownloadSignedActiveX = 0x1001;
inline constexpr DWORD kDownloadUnsignedActiveX = 0x1004;
inline constexpr DWORD kRunActiveX = 0x1200;
inline constexpr DWORD kScripts = 0x1400;
inline constexpr DWORD kMetaRefresh = 0x1608;
inline constexpr DWORD kCookies = 0x1A02;        // browsers before version 6
inline constexpr DWORD kSessionCookies = 0x1A03; // browsers before version 6
inline constexpr DWORD kCookiesV6 = 0x1A10;
inline constexpr DWORD kJava = 0x1C00;
} // namespace url_action

// The user's policy of the Internet zone for the action (its hexadecimal value name); the
// default when the value is absent or not a DWORD. The key is created when missing, as the
// browser would have it; when even that fails the user is told and the default given.
DWORD ReadInternetZonePolicy(DWORD action, DWORD defaultValue);

// SetZoneActionPolicy of the Internet zone, per user. False when the zone manager cannot be
// made or refuses; the setting then keeps its old value, which a reader sees.
bool WriteInternetZonePolicy(DWORD action, DWORD policy);
