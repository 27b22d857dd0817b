// Mouse clicks through the system's input queue, as a user would make them.
#pragma once

#include <windows.h>

namespace test {

// Moves the cursor to the point (screen coordinates), as a real movement would.
void MoveCursorTo(POINT point);
// Moves the cursor to the point (screen coordinates) and clicks the left button there.
void ClickAt(POINT point);
// Moves the cursor to the middle of the window and clicks the left button there.
void ClickCentre(HWND window);

// Presses the left button at from (screen coordinates), moves to to in small steps with
// time between them for the window under the mouse to follow, and lets go there.
void DragFromTo(POINT from, POINT to);

} // namespace test
