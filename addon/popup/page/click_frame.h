// The browser frame in which the last user click that may open a window happened; one per
// process, shared by every band object of the process. NULL when none.
#pragma once

#include <windows.h>

HWND RememberedClickFrame() noexcept;
void SetRememberedClickFrame(HWND frame) noexcept;
