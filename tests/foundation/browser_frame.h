// A browser window as the add-on's notifications find it: frame > rebar > toolbar, of
// recording windows.
#pragma once

#include <windows.h>

HWND CreateBrowserFrame();
HWND ToolbarOf(HWND frame);
