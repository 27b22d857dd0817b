// What a test reads off windows: texts, classes, the dialogs its code opened.
#pragma once

#include <windows.h>

#include <ostream>
#include <string>

// RECT lives in the global namespace, so its comparison for the tests must too.
bool operator==(const RECT& a, const RECT& b);
std::ostream& operator<<(std::ostream& out, const RECT& r);

namespace test {

std::string WindowText(HWND window);
std::string ClassName(HWND window);
// The text of a message box (its static control).
std::string MessageBoxText(HWND box);

// A visible top-level dialog (class "#32770" or the given class) owned by owner, or any
// such window of the process when owner is null.
HWND FindOwnedDialog(HWND owner, const char* className = "#32770");

// The tooltip text the control's dialog gives it (a tooltip control of this process that
// has the control as a tool); "" without one.
std::string ToolTipTextOf(HWND control);

} // namespace test
