// Finding the add-on's windows: a toolbar inside a browser frame, the frame of a window.
#pragma once

#include <windows.h>

// The first window of the class among root's descendants: a direct child first, otherwise
// the subtrees of the children in order. NULL when there is none.
HWND FindDescendantByClass(HWND root, const char* className);

// True when the window is of the class, or lies below a window of it (walking up the
// parents); class names compare without regard to case, as the system treats them.
bool IsWithinWindowOfClass(HWND window, const char* className);

// The browser frame that holds the window: the first window with WS_POPUP on the way up,
// else the window without a parent. A floating tool window whose class name contains
// "googlenav.dll" is passed over for the window that owns it.
HWND FindTopLevelFrame(HWND window);

// The add-on toolbar of the browser window that holds the window, or, when that window has
// none, its check window.
HWND FindToolbar(HWND window);

// True when the window exists and belongs to a thread of this process.
bool IsWindowOfThisProcess(HWND window);

// True when some top-level window holds a toolbar other than the given one.
bool AnotherToolbarExists(HWND toolbar);
