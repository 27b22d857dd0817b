// The add-on's window inside the browser's toolbar area, a child of the rebar. Other copies
// of the add-on find a browser window's band by this window's class and talk to it with
// NotifyMsg. It has no controls of its own yet, so it reports no fixed width, takes no
// focus and translates no accelerators.
#pragma once

#include <windows.h>

class CAdwardenToolBar {
public:
    CAdwardenToolBar() = default;
    ~CAdwardenToolBar() { Destroy(); }
    CAdwardenToolBar(const CAdwardenToolBar&) = delete;
    CAdwardenToolBar& operator=(const CAdwardenToolBar&) = delete;

    // Creates the window, hidden, over the rectangle of the parent's client area.
    bool Create(HWND parent, const RECT& rect);
    void Destroy() noexcept;
    HWND Window() const noexcept { return m_hWnd; }

    // Width of the fixed parts, for the band's size information.
    LONG BandWidth() const noexcept { return 0; }
    HRESULT UIActivateIO(BOOL activate, MSG* msg) noexcept;
    HRESULT TranslateAcceleratorIO(MSG* msg) noexcept;

private:
    HWND m_hWnd = nullptr;
};
