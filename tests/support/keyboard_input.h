// Keys pressed through the system's input queue, as a user would.
#pragma once

#include <windows.h>

namespace test {

// Presses (down) or releases (up) a key.
void SendKey(WORD virtualKey, bool down);
// Presses and releases a key.
void TapKey(WORD virtualKey);
// Types digits, letters without case, blanks, dots and minus signs into the window that
// has the focus.
void TypeText(const char* text);

} // namespace test
