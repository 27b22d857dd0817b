// Switching the add-on's toolbar on after registration and off before removal, in a
// hidden browser started for it, and the uninstall that the toolbar's menu starts.
#pragma once

#include <windows.h>

// Starts the browser hidden and lets the placement work its View menu (mode
// CRoboWnd::kSwitchOn or kSwitchOff); returns when that browser is done, or after 20
// seconds. Nothing on a developer's machine or while another placement runs.
void InstallTimeStart(DWORD mode);

// Switches the toolbar off in the user's browser window (frame), then runs the uninstaller.
void RunUninstall(HWND frame);
