// What a closed dialog leaves behind, as a suppressed popup does: one more in the count, a
// log entry under its "lumavale-dialog:" address, and the toolbar's latest suppressed item.
#pragma once

#include <windows.h>

#include <string>

// dialog: the closed dialog, which sends the record; band: the band window of its browser window.
void RecordDialogSuppression(HWND dialog, HWND band, DWORD category, DWORD kind, const std::string& origin);

// The band window that judges a dialog: the toolbar, else the check window, of the browser
// window that holds the dialog's parent or owner, else of the fallback frame.
HWND BandWindowFor(HWND dialog, HWND fallbackFrame);

// The fallback frame of a dialog created now: the thread's active window, else the first
// browser frame.
HWND FallbackFrameNow();
