// Finding the windows a scenario names: a visible top-level window by its title, a button
// in it by its text, its list view.
#pragma once

#include <windows.h>

#include <string>

namespace browser {

// The visible top-level window with that title, once it is there; null after the time.
HWND WaitForWindow(const std::string& title, DWORD timeoutMs);
// The visible button of the window whose text matches (as the resource writes it or as
// shown, any case); null when none.
HWND FindButtonIn(HWND window, const std::string& text);
// The window's first list view; null when none.
HWND FindListViewIn(HWND window);
// The texts of the window's visible static controls (a message box's message among them),
// one after the other, each followed by a line break.
std::string StaticTextsOf(HWND window);

} // namespace browser
