// Whether a user can see a top-level window: it is visible, not minimised, and some of it
// lies on the screen. Under Wine a held popup keeps WS_VISIBLE while parked at
// (-1000, -1000), since windows off the screen get no paint messages; a user never sees it.
#pragma once

#include <windows.h>

namespace browser {

RECT ScreenRect() noexcept;
bool IsOnScreen(HWND window) noexcept;

} // namespace browser
