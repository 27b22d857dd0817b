// EnumWindows with a C++ visitor in place of the callback and its LPARAM.
#pragma once

#include <windows.h>

#include <functional>

namespace winlib {

// Calls visit for each top-level window until it answers false. An exception thrown by
// visit ends the walk and is thrown again once EnumWindows has returned: it never unwinds
// through user32.
void ForEachTopLevelWindow(const std::function<bool(HWND)>& visit);

} // namespace winlib
