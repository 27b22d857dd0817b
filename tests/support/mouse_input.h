// Mouse clicks through the system's input queue, as a user would make them.
#pragma once

#include <windows.h>

namespace test {

// Moves the cursor to the middle of the window and clicks the left button there.
void ClickCentre(HWND window);

} // namespace test
