// The pixels of a part of the screen, as a user sees them, read through the screen DC.
//
// What that shows under Wine on the headless display (no window manager):
// - Reading the root window from outside (`xwd -root`, an XGetImage of the root) gives
//   black wherever a dialog is, though its pixels are in the server's frame buffer (Xvfb
//   -fbdir shows them, and `xwd -id` on the dialog's own X window reads them): Wine
//   creates dialogs, whose class has CS_SAVEBITS, as X windows with "save under", and the
//   root window's image leaves them out.
// - The screen DC of the process that owns the windows composes what each of them shows:
//   the browser stand-in takes its pictures that way.
// - hwguard's pictures are taken by a separate program, whose screen DC does not show
//   hwguard's windows whole on that display. On a Wine virtual desktop (`explorer
//   /desktop`, one X window into which Wine draws every window it holds) shared by both
//   programs they come out whole, so the demo runs them there.
#pragma once

#include "support/png_file.h"

#include <windows.h>

#include <string>

namespace test {

// False, with the reason in `error`, when the screen cannot be read.
bool CaptureScreen(const RECT& area, Pixels& pixels, std::string& error);

} // namespace test
