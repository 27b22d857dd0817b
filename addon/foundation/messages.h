// The add-on's registered window messages. They are registered once per process when the
// module loads (RegisterAddonMessages from DllMain); a program that links the core library
// without the DLL gets them registered at first use.
#pragma once

#include <windows.h>

void RegisterAddonMessages();

// lParam: a NotifyCode; wParam: its argument.
UINT NotifyMsg();
// wParam: a command code; kFrameAskState asks a browser frame what it is (PopupFrameState).
UINT PopupStateMsg();
// Posted by a dialog to itself when help is asked for from the keyboard.
UINT DialogHelpMsg();

// Command codes carried in NotifyMsg's lParam. The reloads, kNotifyRefreshEnabled,
// kNotifyLogChanged, kNotifyRebuildImages and kNotifyExitQuestionNo go to every copy of the add-on
// (NotifyInstances); the others to one window.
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
    // The system colours changed: images, strips and layout are made again.
    kNotifyRebuildImages = 12,
    kNotifyPageGone = 26,          // to a check window: the closing page is gone
    kNotifyFirstRun = 28,          // wParam: band identifier
    // The questions of a browser frame's subclass, answered at once by the frame's toolbar.
    kNotifySystemMenuOpens = 31,   // wParam: the system menu; answer 1 when it was prepared
    kNotifyMakeNormal = 32,        // bars on, window resizable
    kNotifyResizeAllowed = 33,     // answer 1 when the page may resize its window
    kNotifySettingsUpdated = 39,   // to every toolbar: read your state from the settings again
    kNotifyExitQuestionNo = 40,
    kNotifyDialogNavigates = 42,   // to the add-on's page dialog; wParam: the address
};

// Answers of a browser frame to PopupStateMsg with wParam 0.
enum PopupFrameState : LRESULT {
    kFrameNotSubclassed = 0,
    kFrameSubclassed = 0xDEDE,      // 57054
    kFrameHiddenPopup = 0xEDED,     // 60909
};
