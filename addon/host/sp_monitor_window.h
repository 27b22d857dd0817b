// The process's hidden monitor window: it takes the thread hooks away before the computer
// suspends and gives them back after, has every toolbar rebuild its images when the system
// colours change, and carries the settings-update schedule on its timer (60909).
#pragma once

#include "update/update_schedule.h"
#include "winlib/window.h"

#include <windows.h>

class CSPMonitorWindow : public winlib::WindowImpl<CSPMonitorWindow> {
public:
    // Private to the module that registers it: built from the module's instance handle, so
    // two modules with this code in one process (a test program and the DLL) never share it.
    static const char* ClassName() noexcept;
    static const winlib::MessageTable<CSPMonitorWindow>& MessageMap();

    // Creates the window once: never visible, a tool window with an empty rectangle, the
    // desktop its parent. A second call returns the window made by the first. The schedule
    // starts with it, and its first update follows as the window's first message, so the
    // band that waits for the window is not held up by a file on a share or a box.
    HWND CreateMonitorWindow();

    // Posted to the window: an update now. wParam: nonzero to apply an unchanged file too;
    // lParam: the window for a failed update's box (a window of this process, else none).
    static constexpr UINT kUpdateNowMsg = WM_APP + 1;

    // WM_POWERBROADCAST answers, and what they mean here.
    static constexpr WPARAM kQuerySuspend = 0;        // PBT_APMQUERYSUSPEND
    static constexpr WPARAM kQuerySuspendFailed = 2;  // PBT_APMQUERYSUSPENDFAILED
    static constexpr WPARAM kResumeSuspend = 7;       // PBT_APMRESUMESUSPEND

private:
    LRESULT OnPowerBroadcast(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnSysColorChange(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnTimer(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnUpdateNow(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    CUpdateSchedule m_schedule;
};
