// The Windows platform the add-on runs on, where its behaviour must differ.
#pragma once

// Windows NT 4: focus changes between threads need SetActiveWindow after
// SetForegroundWindow there, and a foreground change must not be forced.
bool IsWindowsNT4() noexcept;

// The Windows 95 family (95, 98, Me): menus are changed with ModifyMenu there.
bool IsWindows95Family() noexcept;
// Windows XP (NT 5.1) or later, where menus may be drawn flat.
bool IsWindowsXPOrLater() noexcept;
