/*
 * Ties a C++ object to the window it creates. CreateFor sends the object along with the creation
 * call, WindowProc stores it in the window and from then on routes messages to HandleMessage, and
 * ForgetWindow cuts the link again. Messages that find no object stored get the default
 * processing.
 */
#include "winlib/window.h"

namespace winlib {

Window::~Window()
{
    if (const HWND hwnd = Handle()) {
        // ForgetWindow needs Handle(), so it runs before Attach(nullptr).
        ForgetWindow();
        Attach(nullptr);
        ::DestroyWindow(hwnd);
    }
}

bool Window::DestroyWindow() noexcept
{
    return Handle() && ::DestroyWindow(Handle());
}

LRESULT Window::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    return ::DefWindowProcA(Handle(), message, wParam, lParam);
}

ATOM Window::RegisterClassFor(const char* className, const WNDCLASSEXA& details, HINSTANCE instance) noexcept
{
    WNDCLASSEXA windowClass = details;
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &Window::WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = className;
    return ::RegisterClassExA(&windowClass);
}

HWND Window::CreateFor(const char* className, HWND parent, const RECT& rect, const char* title, DWORD style,
                       DWORD exStyle, HMENU menuOrId, HINSTANCE instance) noexcept
{
    // A second window would overwrite the handle of the first.
    if (Handle())
        return nullptr;
    // WindowProc attaches the object at WM_NCCREATE; a failed creation detaches it again.
    ::CreateWindowExA(exStyle, className, title, style, rect.left, rect.top, rect.right - rect.left,
                      rect.bottom - rect.top, parent, menuOrId, instance, static_cast<Window*>(this));
    // Null after a failure, because WM_NCDESTROY has cleared the handle by then.
    return Handle();
}

void Window::ForgetWindow() noexcept
{
    ::SetWindowLongPtrA(Handle(), GWLP_USERDATA, 0);
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        if (self) {
            self->Attach(hwnd);
            ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
    } else {
        self = reinterpret_cast<Window*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    }
    if (!self)
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    // The fallback uses hwnd because a handler that destroyed its window has already cleared
    // Handle(). The object may be deleted during this call, so nothing may touch self afterwards.
    return self->HandleMessage(message, wParam, lParam,
                               [&] { return ::DefWindowProcA(hwnd, message, wParam, lParam); });
}

} // namespace winlib
