/*
 * Injects each key press and release with SendInput, so keys go through the input queue to the
 * window with the focus.
 */
#include "support/keyboard_input.h"

namespace test {

void SendKey(WORD virtualKey, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &input, sizeof input);
}

void TapKey(WORD virtualKey)
{
    SendKey(virtualKey, true);
    SendKey(virtualKey, false);
}

void TypeText(const char* text)
{
    // Only the low byte, the key, is used. The shift state is dropped, so "A" is typed as "a".
    for (const char* c = text; *c; ++c)
        TapKey(static_cast<WORD>(LOBYTE(::VkKeyScanA(*c))));
}

} // namespace test
