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
// Puts the window in front so that clicks reach it.
void BringToFront(HWND window);

} // namespace browser
