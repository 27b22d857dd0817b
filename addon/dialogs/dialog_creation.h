// Where the dialog closer meets the windows a browser thread creates: system dialogs and
// HTML dialog frames get their subclass as they are created.
#pragma once

#include <windows.h>

// The creation handler of the browser threads' hooks.
void AttachDialogSubclasses(HWND window, const CREATESTRUCTA& creation) noexcept;
