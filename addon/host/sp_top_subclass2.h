// The subclass of a browser frame window: every frame that hosts the add-on, and every
// popup frame that the popup decision holds or lets through.
//
// On every frame it answers PopupStateMsg (kFrameAskState: kFrameHiddenPopup for a held
// popup, kFrameSubclassed for an ordinary frame; a frame without it answers 0), adds "Make
// this a normal window" and "Force window onto screen" to the system menu, and refuses size
// and position changes that a page asks for while automatic resizing is off (the toolbar
// decides, kNotifyResizeAllowed). On a held popup (a hidden frame) it keeps the frame invisible and off the
// screen, hands the activation back to the window the user was working in, closes the
// frame after a time limit or when the browser window that opened it quits, and puts it
// back on the screen before it closes; a frame that turns out not to be the popup (its
// first page is not the popup's) is let go as an ordinary one. It goes with the frame's
// last message.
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

    static constexpr UINT_PTR kCloseTimerId = 60845; // 0xEDAD

private:
    CSPTopSubclass2(bool hidden, HWND origin) noexcept;

    // Messages of every frame.
    LRESULT OnSysCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnSizeMove(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnTimer(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnPopupState(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnInitMenuPopup(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnActivate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnWindowPosChanging(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnClose(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    // Messages that only a hidden frame takes for itself.
    LRESULT OnNcCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnShowWindow(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnNcActivate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnPaintMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    void ExtendSystemMenu();
    LRESULT DuringSystemChange(UINT message, WPARAM wParam, LPARAM lParam);
    void ForceOntoScreen();
    void MoveBackBeforeClosing();
    bool PageResizeRefused(WINDOWPOS& request);
    void ActivateOther(HWND window);
    void OkToActivate();
    // The frame was caught for a held popup by mistake: it becomes an ordinary one, back on
    // the screen.
    void Release();

    bool m_bHidden;
    HWND m_hWndOrigin;             // cleared once the activation went back to it
    const HWND m_hWndOriginForFocus;
    const HWND m_hWndOriginFrame;  // hidden frames only
    RECT m_rcSaved{};
    bool m_bMovedOff = false;
    bool m_bSystemChange = false;
    bool m_bUserSizing = false;
    bool m_bInCommand = false;
};

// "Force window onto screen" and implausible saved rectangles: at (10, 10), two thirds of
// the screen, at most 800 by 600.
RECT StandardFrameRect(int screenWidth, int screenHeight);
// A saved rectangle that lies on the screen and measures at least 100 by 100.
bool IsPlausibleFrameRect(const RECT& rect, int screenWidth, int screenHeight);
// A hidden frame closes itself CloseWaitTime + 2 seconds after its birth, at most after 10.
UINT HiddenFrameLifetime(DWORD closeWaitTime);
