// The add-on's window inside the browser's toolbar area, a child of the rebar. Other copies
// of the add-on find a browser window's band by this window's class and talk to it with
// NotifyMsg. It has no controls of its own yet, so it reports no fixed width, takes no
// focus and translates no accelerators. It keeps the last popup suppressed in its browser
// window (NotifyMsg code 8) and passes the band's questions on to its owner.
#pragma once

#include "winlib/handles.h"

#include <windows.h>

#include <functional>

class CAdwardenToolBar {
public:
    CAdwardenToolBar() = default;
    ~CAdwardenToolBar() { Destroy(); }
    CAdwardenToolBar(const CAdwardenToolBar&) = delete;
    CAdwardenToolBar& operator=(const CAdwardenToolBar&) = delete;

    // Answers a NotifyMsg (argument, code) that the toolbar does not keep itself;
    // handled stays true when it did.
    using NotifyAnswer = std::function<LRESULT(WPARAM argument, LPARAM code, bool& handled)>;

    // Creates the window, hidden, over the rectangle of the parent's client area.
    bool Create(HWND parent, const RECT& rect, NotifyAnswer answer = nullptr);
    void Destroy() noexcept;
    HWND Window() const noexcept { return m_hWnd; }

    // Width of the fixed parts, for the band's size information.
    LONG BandWidth() const noexcept { return 0; }
    HRESULT UIActivateIO(BOOL activate, MSG* msg) noexcept;
    HRESULT TranslateAcceleratorIO(MSG* msg) noexcept;

    // The long-form hand-off of the last popup suppressed in this browser window; null
    // when there is none.
    HGLOBAL LastPopup() const noexcept { return m_lastPopup.get(); }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam, bool& handled);

    HWND m_hWnd = nullptr;
    NotifyAnswer m_answer;
    winlib::GlobalMemory m_lastPopup;
};
