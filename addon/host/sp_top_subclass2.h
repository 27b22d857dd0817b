// The subclass of a browser frame window. It tells whoever asks (PopupStateMsg code 0)
// whether the frame is a popup the add-on holds hidden (60909) or an ordinary frame
// (57054); a frame without it answers 0. A hidden frame closes when the browser window
// that opened it quits (code 7). It goes with the frame's last message.
#pragma once

#include "winlib/window_subclass.h"

#include <windows.h>

class CSPTopSubclass2 : public winlib::SubclassImpl<CSPTopSubclass2> {
public:
    // Extended style of a frame held without asking: neither on the screen nor in the task bar.
    static constexpr LONG_PTR kHiddenFrameExStyle = WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT;

    // Subclasses the frame (a window of the calling thread): hidden for a popup held
    // without asking, origin the window that requested the popup (may be null). False when
    // the frame's procedure cannot be replaced; the frame then stays as it was.
    static bool SubclassFrame(HWND frame, bool hidden, HWND origin);

    static const winlib::MessageTable<CSPTopSubclass2>& MessageMap();

private:
    CSPTopSubclass2(bool hidden, HWND origin) noexcept;

    LRESULT OnPopupState(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    const bool m_bHidden;
    const HWND m_hWndOriginFrame; // the browser frame that requested the popup; hidden frames only
};
