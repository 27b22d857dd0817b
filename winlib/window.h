// Windows of our own classes:
//
//   class CMonitorWindow : public winlib::WindowImpl<CMonitorWindow> {
//   public:
//       static const char* ClassName() { return "qmr..."; }
//       static const winlib::MessageTable<CMonitorWindow>& MessageMap()
//       {
//           static const winlib::MessageEntry<CMonitorWindow> entries[] = {
//               {WM_POWERBROADCAST, &CMonitorWindow::OnPowerBroadcast},
//           };
//           static const auto table = winlib::MakeMessageTable(entries);
//           return table;
//       }
//       LRESULT OnPowerBroadcast(UINT, WPARAM, LPARAM, bool& handled);
//   };
//   CMonitorWindow::RegisterWindowClass();          // once per process
//   monitor.Create(nullptr, rect, "", WS_POPUP);
//
// The procedure of the class stores the object in GWLP_USERDATA at WM_NCCREATE (the object
// travels in lpCreateParams), so the few messages before it (WM_GETMINMAXINFO of an
// overlapped window) get the default processing only. Unhandled messages go to
// DefWindowProcA.
//
// An object whose window is still open when it is destroyed detaches first and then
// destroys the window, so its handlers see neither WM_DESTROY nor WM_NCDESTROY; call
// DestroyWindow first when they should.
#pragma once

#include "winlib/module_instance.h"
#include "winlib/window_base.h"

#include <windows.h>

namespace winlib {

class Window : public WindowBase {
public:
    ~Window() override;

    // Destroys the window; WM_DESTROY and WM_NCDESTROY still reach the object.
    bool DestroyWindow() noexcept;

    // Default processing, for a handler that wants it before or after its own work.
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

protected:
    Window() noexcept = default;

    // Registers a class served by our window procedure; `details` gives the style, cursor,
    // brush, icon and extra bytes, the rest is filled in. 0 when it fails (also when the
    // class exists already).
    static ATOM RegisterClassFor(const char* className, const WNDCLASSEXA& details, HINSTANCE instance) noexcept;
    HWND CreateFor(const char* className, HWND parent, const RECT& rect, const char* title, DWORD style,
                   DWORD exStyle, HMENU menuOrId, HINSTANCE instance) noexcept;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void ForgetWindow() noexcept override;
};

// Derived provides `static const char* ClassName()` and its MessageMap().
template <typename Derived, typename Base = Window>
class WindowImpl : public MessageMapped<Derived, Base> {
public:
    static ATOM RegisterWindowClass(const WNDCLASSEXA& details = WNDCLASSEXA(),
                                    HINSTANCE instance = ModuleInstance()) noexcept
    {
        return Window::RegisterClassFor(Derived::ClassName(), details, instance);
    }
    static bool UnregisterWindowClass(HINSTANCE instance = ModuleInstance()) noexcept
    {
        return ::UnregisterClassA(Derived::ClassName(), instance) != FALSE;
    }

    // Creates the window of Derived's class; null when the object has a window already or
    // creation fails (a WM_CREATE handler answering -1 included).
    HWND Create(HWND parent, const RECT& rect, const char* title = "", DWORD style = WS_OVERLAPPEDWINDOW,
                DWORD exStyle = 0, HMENU menuOrId = nullptr, HINSTANCE instance = ModuleInstance()) noexcept
    {
        return this->CreateFor(Derived::ClassName(), parent, rect, title, style, exStyle, menuOrId, instance);
    }

protected:
    using MessageMapped<Derived, Base>::MessageMapped;
};

} // namespace winlib
