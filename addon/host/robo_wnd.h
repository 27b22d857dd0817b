// The invisible window that drives the toolbar placement on one browser frame: it opens
// the frame's View menu with a posted key (the CTopSub on the frame does the menu work)
// and ends the automation by a timer. At its end a hidden browser that the install-time
// start launched is closed; for the user's own window the uninstaller runs.
#pragma once

#include "winlib/window.h"

#include <windows.h>

class CTopSub;

class CRoboWnd : public winlib::WindowImpl<CRoboWnd> {
public:
    // Mode: kSwitchOn or kSwitchOff, the check state of a menu entry that calls for a click.
    static constexpr DWORD kSwitchOn = 0;
    static constexpr DWORD kSwitchOff = MF_CHECKED;

    // Creates the robot window for the frame, in the calling thread (the frame's); the
    // object goes with its window. False when the window cannot be made.
    static bool Start(HWND frame, bool started, DWORD mode);

    static const char* ClassName() { return "AdwardenPlacementRobot"; }
    static const winlib::MessageTable<CRoboWnd>& MessageMap();

private:
    static constexpr UINT_PTR kTimerId = 999;

    CRoboWnd(HWND frame, bool started, DWORD mode) noexcept : m_frame(frame), m_started(started), m_mode(mode) {}

    LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnTimer(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnClose(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    HWND m_frame;
    bool m_started;
    DWORD m_mode;
    CTopSub* m_topSub = nullptr; // belongs to the frame; alive while the frame is a window
};
