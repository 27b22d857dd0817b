// The three one-shot window-creation hooks that catch the frame of a popup just decided,
// in whatever thread the browser creates it: the held-popup hook (suppressed or asked
// about), the let-through hook and the extent hook of a window the add-on opens itself.
// Each is system-wide, unhooks itself at the first browser frame it sees and is pending
// until then; one of each kind per process at a time.
#pragma once

#include "winlib/handles.h"

#include <windows.h>

class CPopupHooks {
public:
    static bool IsHeldPopupHookPending() noexcept;
    // The next browser frame becomes the held popup of the hand-off pending in DefData.
    static void InstallHeldPopupHook() noexcept;

    static bool IsLetThroughHookPending() noexcept;
    // The next browser frame is an ordinary, visible popup.
    static void InstallLetThroughHook() noexcept;

    // A size (8 bytes: width, height) is waiting for the next browser frame.
    static bool IsExtentPending() noexcept;
    // The next browser frame receives the block as its size property; when the hook
    // cannot be set the block is freed.
    static void InstallExtentHook(winlib::GlobalMemory extent) noexcept;

    // The module unloads: no hook may be left that points into it. A pending size is freed.
    static void RemoveAll() noexcept;
};

// The window whose frame a held popup hands the activation back to later: the focus, else
// the active window, else (not on Windows NT 4) the foreground window.
HWND QueryOwnerCandidate(HWND focus, HWND active, HWND foreground, bool windowsNT4) noexcept;
