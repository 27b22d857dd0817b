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
    // Settings changed (every toolbar, NotifyAllToolbars): a page setting (11: refresh the
    // page), an add-on flag (14 Flash, 15 marquees, 16 timers, 17 mouse tricks, 21 useless
    // warnings), the popup mode (35), a level applied with (18) or without (36) a page
    // refresh, levels edited and applied on the options page (19); options changed on the
    // options sheet: the "Warnings" mask (30), "AllowClicks" (34).
    kNotifyPageSettingChanged = 11,
    // The system colours changed: images, strips and layout are made again.
    kNotifyRebuildImages = 12,
    kNotifyFlashChanged = 14,
    kNotifyMarqueesChanged = 15,
    kNotifyTimersChanged = 16,
    kNotifyMouseTricksChanged = 17,
    kNotifyLevelApplied = 18,
    kNotifyLevelsEdited = 19,
    kNotifyWarningsChanged = 21,
    // The dialog closer asks about a useless warning dialog: found and left (22), closed
    // (23), and whether to close it (27, answer nonzero to close).
    kNotifyUselessWarningFound = 22,
    kNotifyUselessWarningClosed = 23,
    kNotifyDialogDecision = 25,    // wParam: a DialogDecisionRecord; answer nonzero to close
    kNotifyWarningsMaskChanged = 30,
    kNotifyAllowClicksChanged = 34,
    kNotifyPopupModeChanged = 35,
    kNotifyLevelAppliedQuietly = 36,
    kNotifyPageGone = 26,          // to a check window: the closing page is gone
    kNotifyUselessWarningAsk = 27,
    kNotifyFirstRun = 28,          // wParam: band identifier
    // The questions of a browser frame's subclass, answered at once by the frame's toolbar.
    kNotifySystemMenuOpens = 31,   // wParam: the system menu; answer 1 when it was prepared
    kNotifyMakeNormal = 32,        // bars on, window resizable
    kNotifyResizeAllowed = 33,     // answer 1 when the page may resize its window
    kNotifySettingsUpdated = 39,   // to every toolbar: read your state from the settings again
    kNotifyExitQuestionNo = 40,
    kNotifyDialogNavigates = 42,   // to the add-on's page dialog; wParam: the address
    kNotifyReloadLocale = 43,      // to every band window: take the dialog texts afresh
    kNotifyDownloadCandidates = 37, // wParam: a download candidate request; answer: records added
    kNotifyOpenHelpPage = 38,      // wParam: a help page request; answer 1 when it was opened
    kNotifyGuardMayAct = 41,       // answer nonzero when the publisher guard may act
};

// Answers of a browser frame to PopupStateMsg with wParam 0.
enum PopupFrameState : LRESULT {
    kFrameNotSubclassed = 0,
    kFrameSubclassed = 0xDEDE,      // 57054
    kFrameHiddenPopup = 0xEDED,     // 60909
};
