// Keys pressed through the system's input queue, as a user would.
#pragma once

#include <windows.h>

namespace test {

// Presses (down) or releases (up) a key.
void SendKey(WORD virtualKey, bool down);

} // namespace test
