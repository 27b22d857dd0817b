// The command codes that PopupStateMsg carries (wParam) to a browser frame's subclass and
// to the query window of a held popup, and the two commands the frame subclass adds to
// every browser frame's system menu. The numbers travel between windows of different
// threads and modules, so they never change.
#pragma once

#include <windows.h>

// To a browser frame.
enum FrameStateCode : WPARAM {
    kFrameAskState = 0,       // answer: a PopupFrameState (messages.h)
    kFrameActivateOther = 3,  // TCS_ACTIVATE_OTHER, lParam: the window to bring forward
    kFrameInCommand = 4,      // answer: 1 while the frame is processing WM_COMMAND
    kFrameOkToActivate = 5,   // TCS_OK_TO_ACTIVATE: a held popup was recorded
    kFrameOriginQuits = 7,    // lParam: the frame of a browser window that quits
    kFrameNotThePopup = 8,    // a frame caught for a held popup turned out to be another window
};

// To the query window inside a held popup's frame.
enum QueryWindowCode : WPARAM {
    kQueryStart = 0,         // posted once by the creation hook
    kQueryBlankLoaded = 1,   // the hidden popup's blank page has loaded
    kQueryTimerFired = 2,    // posted by the query window's own timer
    kQueryPopupNavigates = 3, // as WM_COPYDATA from the popup's band: the address the popup goes to
    kQueryFrameCloses = 4,    // sent by the frame subclass: the popup frame is about to close
    // As WM_COPYDATA from the popup's band: the address of the frame's first navigation.
    // The query window answers FALSE when the frame is not the popup it was given.
    kQueryFirstNavigation = 5,
};

// System-menu commands of every subclassed browser frame.
inline constexpr UINT kSysCommandMakeNormalWindow = 0xED00; // "Make this a normal window"
inline constexpr UINT kSysCommandForceOntoScreen = 0xEE00;  // "Force window onto screen"
