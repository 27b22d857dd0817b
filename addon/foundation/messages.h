// The add-on's registered window messages. They are registered once per process when the
// module loads (RegisterAddonMessages from DllMain); a program that links the core library
// without the DLL gets them registered at first use.
#pragma once

#include <windows.h>

void RegisterAddonMessages();

// lParam: a NotifyCode; wParam: its argument.
UINT NotifyMsg();
// wParam: a command code; code 0 asks a browser frame what it is (PopupFrameState).
UINT PopupStateMsg();
// Posted by a dialog to itself when help is asked for from the keyboard.
UINT DialogHelpMsg();

// Command codes carried in NotifyMsg's lParam. Codes 1, 2, 3, 6 and 40 go to every copy
// of the add-on (NotifyInstances); the others to one window.
enum NotifyCode : LPARAM {
    kNotifyReloadBlockList = 1,
    kNotifyReloadAllowList = 2,
    kNotifyRefreshEnabled = 3,
    kNotifyDestroyLogViewer = 4,
    kNotifyLogViewerClosed = 5,
    kNotifyLogChanged = 6,
    // wParam: the asking query window, which gets the address as WM_COPYDATA with this code.
    kNotifyGetPageAddress = 7,
    // Sent as WM_COPYDATA with this code: a long-form PopupHandoff, the last popup.
    kNotifyPopupSuppressed = 8,
    kNotifyFirstRun = 28,       // wParam: band identifier
    kNotifyExitQuestionNo = 40,
};

// Answers of a browser frame to PopupStateMsg with wParam 0.
enum PopupFrameState : LRESULT {
    kFrameNotSubclassed = 0,
    kFrameSubclassed = 0xDEDE,      // 57054
    kFrameHiddenPopup = 0xEDED,     // 60909
};
