// A browser frame holding a child of the toolbar class, for tests of code that finds
// toolbars and notifies them.
#pragma once

#include <windows.h>

namespace test {

// Called on the toolbar's thread with the code of every NotifyMsg the toolbar receives.
using ToolbarNoticeHandler = void (*)(LPARAM code);

// Creates, on the calling thread, a top-level frame with a toolbar-class child that
// passes every NotifyMsg to the handler and answers it with 1. The caller destroys the
// frame (with its toolbar) on the same thread.
HWND CreateToolbarFrame(ToolbarNoticeHandler handler);

} // namespace test
