/*
 * Polls the present state of Ctrl and Shift, each only after its own setting allows it.
 */
#include "foundation/override_keys.h"

#include "foundation/settings.h"

#include <windows.h>

namespace {

bool KeyIsDown(int key)
{
    // The high bit means the key is down now; the other bits are ignored.
    return (::GetAsyncKeyState(key) & 0x8000) != 0;
}

} // namespace

bool IsOverrideKeyDown()
{
    return (ReadSetting(setting::CtrlDisables) && KeyIsDown(VK_CONTROL)) ||
           (ReadSetting(setting::ShiftDisables) && KeyIsDown(VK_SHIFT));
}
