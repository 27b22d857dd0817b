// The Windows platform and browser the add-on runs on, where its behaviour must differ.
// The flags are fixed once per process, when the module loads.
#pragma once

#include "foundation/browser_version.h"

#include <windows.h>

struct PlatformFlags {
    bool windows9x = false;  // Windows 95, 98 or Me
    bool windowsNT4 = false; // Windows NT 4
    bool browser6 = false;   // the installed browser is version 6 or later
};

// The flags for a GetVersion result and the installed browser's version: the high bit of
// GetVersion marks the 95 family; otherwise a major version (low byte) of 4 is NT 4.
PlatformFlags PlatformFlagsOf(DWORD getVersion, const BrowserVersion& browser) noexcept;

// The process's flags, found at the first call (the module's start makes that call).
const PlatformFlags& ProcessPlatform();

// Windows NT 4: focus changes between threads need SetActiveWindow after
// SetForegroundWindow there, and a foreground change must not be forced.
bool IsWindowsNT4();

// The Windows 95 family (95, 98, Me): menus are changed with ModifyMenu there.
bool IsWindows95Family();
// Windows XP (NT 5.1) or later, where menus may be drawn flat.
bool IsWindowsXPOrLater() noexcept;
