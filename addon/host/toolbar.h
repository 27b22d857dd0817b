// The add-on's window inside the browser's toolbar area, a child of the rebar. Other copies
// of the add-on find a browser window's band by this window's class and talk to it with
// NotifyMsg. It has no controls of its own yet, so it reports no fixed width, takes no
// focus and translates no accelerators. It keeps the last popup suppressed in its browser
// window (handed over as WM_COPYDATA with kNotifyPopupSuppressed) and passes the band's
// questions on to its owner.
#pragma once

#include "foundation/popup_handoff.h"

#include <windows.h>

#include <functional>
#include <optional>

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

    // The last popup suppressed in this browser window (long form); nullopt when there is
    // none.
    const std::optional<PopupHandoff>& LastPopup() const noexcept { return m_lastPopup; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam, bool& handled);
    // A text or record another window handed over (WM_COPYDATA); TRUE when it was taken.
    LRESULT OnCopyData(LPARAM lParam);

    HWND m_hWnd = nullptr;
    NotifyAnswer m_answer;
    std::optional<PopupHandoff> m_lastPopup;
};
