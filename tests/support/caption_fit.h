// Whether a control's text fits the control, measured in the control's own font: a line
// must fit its width, a wrapping static's text (wrapped at its width) its height as well.
#pragma once

#include <windows.h>

#include <string>

namespace test {

// `room` is the width taken by the control's own parts (button edges, the radio circle).
// Empty when the text fits; else what does not, for the failure message.
std::string CaptionOverflow(HWND control, int room = 0);

} // namespace test
