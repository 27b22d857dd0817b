// Real input, as a user gives it: the mouse and keys go through SendInput to whatever
// window is in front at that point of the screen.
#pragma once

#include <windows.h>

namespace browser {

// Moves the mouse to the screen point, with the button flags given.
void SendMouse(POINT point, DWORD flags);
void SendButton(DWORD flags);
void RealClick(POINT point);
void SendKey(WORD key);
// Presses or releases Ctrl or Shift and keeps it held until released. Under Wine a mouse
// button given with SendInput re-reads the modifier keys from the X server, which never saw
// a key given with SendInput alone; so the key is pressed at the X server too (xdotool),
// and a click made while it is held arrives with it.
void HoldModifier(WORD key, bool down);
// Puts the window in front so that clicks reach it.
void BringToFront(HWND window);

} // namespace browser
