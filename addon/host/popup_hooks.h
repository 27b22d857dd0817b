// The three one-shot window-creation hooks that catch the frame of a popup just decided,
// in whatever thread the browser creates it: the held-popup hook (suppressed or asked
// about), the let-through hook and the extent hook of a window the add-on opens itself.
// Each is system-wide, unhooks itself at the first browser frame it sees and is pending
// until then; one of each kind per process at a time.
#pragma once

#include <windows.h>

#include <optional>

class CPopupHooks {
public:
    static bool IsHeldPopupHookPending() noexcept;
    // The next browser frame becomes the held popup of the hand-off pending in DefData.
    static void InstallHeldPopupHook() noexcept;

    static bool IsLetThroughHookPending() noexcept;
    // The next browser frame is an ordinary, visible popup.
    static void InstallLetThroughHook() noexcept;

    // A size (the page area's width and height) is waiting for the next browser frame.
    static bool IsExtentPending() noexcept;
    // The next browser frame is given the size; nothing is pending when the hook cannot
    // be set.
    static void InstallExtentHook(SIZE extent) noexcept;
    // The size given to the frame, taken; nullopt when it was given none (whatever other
    // programs may have put into its size property).
    static std::optional<SIZE> TakeFrameExtent(HWND frame) noexcept;

    // The module unloads: no hook may be left that points into it. Sizes are forgotten.
    static void RemoveAll() noexcept;
};

// The window whose frame a held popup hands the activation back to later: the focus, else
// the active window, else (not on Windows NT 4) the foreground window.
HWND QueryOwnerCandidate(HWND focus, HWND active, HWND foreground, bool windowsNT4) noexcept;
