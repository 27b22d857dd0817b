// Which Windows the program runs on, in the small numbers the manager window branches on.
#pragma once

#include <windows.h>

namespace hwguard {

struct WindowsVersion {
    int family = 0; // 351, 4 (NT 4), 95, 98, 490 (Me), 500, 510; 0 for anything else
    DWORD major = 0;
    DWORD minor = 0;
    DWORD platformId = 0;
};

int WindowsFamilyOf(DWORD major, DWORD minor, DWORD platformId);
WindowsVersion WindowsFamily();

// 95, 98 and Me have no Messenger service; winpopup.exe plays its part there.
bool IsWindows95Family(int family);

} // namespace hwguard
