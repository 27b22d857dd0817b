/*
 * Tests a window's rectangle against the whole virtual desktop rather than the primary monitor, so
 * a window on a monitor to the left, at negative coordinates, still counts.
 */
#include "on_screen.h"

namespace browser {

RECT ScreenRect() noexcept
{
    const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN), top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    return RECT{left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN), top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

bool IsOnScreen(HWND window) noexcept
{
    RECT box{}, shown{};
    const RECT screen = ScreenRect();
    return ::IsWindowVisible(window) && !::IsIconic(window) && ::GetWindowRect(window, &box) &&
           ::IntersectRect(&shown, &box, &screen);
}

} // namespace browser
