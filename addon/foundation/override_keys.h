// The keys with which the user tells the add-on to leave a page alone for a moment.
#pragma once

// True when (CtrlDisables and Ctrl is down) or (ShiftDisables and Shift is down).
bool IsOverrideKeyDown();
