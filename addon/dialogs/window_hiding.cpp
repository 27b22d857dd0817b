#include "dialogs/window_hiding.h"

void ClearVisibleStyleOf(HWND window)
{
    const LONG style = ::GetWindowLongA(window, GWL_STYLE);
    if (style & WS_VISIBLE)
        ::SetWindowLongA(window, GWL_STYLE, style & ~WS_VISIBLE);
}

void HideAndDispatchWaiting(HWND window)
{
    ::ShowWindow(window, SW_HIDE);
    ClearVisibleStyleOf(window);
    MSG waiting{};
    while (::IsWindow(window) && ::PeekMessageA(&waiting, window, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&waiting);
        ::DispatchMessageA(&waiting);
    }
}
