// The process's hidden monitor window: it takes the thread hooks away before the computer
// suspends and gives them back after, and has every toolbar rebuild its images when the
// system colours change. The settings-update timer (60909) and its schedule join it with
// the settings update file.
#pragma once

#include "winlib/window.h"

#include <windows.h>

class CSPMonitorWindow : public winlib::WindowImpl<CSPMonitorWindow> {
public:
    // Private to the module that registers it: built from the module's instance handle, so
    // two modules with this code in one process (a test program and the DLL) never share it.
    static const char* ClassName() noexcept;
    static const winlib::MessageTable<CSPMonitorWindow>& MessageMap();

    // Creates the window once: never visible, a tool window with an empty rectangle, the
    // desktop its parent. A second call returns the window made by the first.
    HWND CreateMonitorWindow();

    // WM_POWERBROADCAST answers, and what they mean here.
    static constexpr WPARAM kQuerySuspend = 0;        // PBT_APMQUERYSUSPEND
    static constexpr WPARAM kQuerySuspendFailed = 2;  // PBT_APMQUERYSUSPENDFAILED
    static constexpr WPARAM kResumeSuspend = 7;       // PBT_APMRESUMESUSPEND

private:
    LRESULT OnPowerBroadcast(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnSysColorChange(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
};
