// Keeping a dialog that is being closed out of sight.
#pragma once

#include <windows.h>

// Takes WS_VISIBLE off without showing or hiding anything.
void ClearVisibleStyleOf(HWND window);
// Hides the window, clears its visible style and dispatches the messages already waiting for
// it and its children (the dismissal just posted). Only the window's own messages: the page's
// timers must not run inside the dialog's set-up, where they could raise the next dialog.
void HideAndDispatchWaiting(HWND window);
