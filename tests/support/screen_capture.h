// The pixels of a part of the screen, as a user sees them, read through the screen DC.
//
// Why the screen DC: what can be read of the headless display (no window manager):
// - Reading the root window from outside (`xwd -root`, an XGetImage of the root) gives
//   black wherever a dialog is, though its pixels are in the server's frame buffer (Xvfb
//   -fbdir shows them, and `xwd -id` on the dialog's own X window reads them): Wine
//   creates dialogs, whose class has CS_SAVEBITS, as X windows with "save under", and the
//   root window's image leaves them out.
// - Wine's screen DC composes what each window shows, dialogs and menus included, both in
//   the process that owns the windows (the browser stand-in's pictures) and in another
//   one on the same display (the probe that takes hwguard's pictures in the demo).
#pragma once

#include "support/png_file.h"

#include <windows.h>

#include <string>

namespace test {

// False, with the reason in `error`, when the screen cannot be read.
bool CaptureScreen(const RECT& area, Pixels& pixels, std::string& error);

} // namespace test
