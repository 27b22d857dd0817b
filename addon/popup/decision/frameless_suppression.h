// A suppressed item that has no frame of its own (a closed dialog, an advertisement box)
// leaves behind what a suppressed popup does: one more in the count, a log entry under its
// "lumavale-dialog:" address, and the toolbar's latest suppressed item.
#pragma once

#include <windows.h>

#include <string>

// name: what follows "lumavale-dialog:"; toolbar: the band window told of it (nothing is told
// when it is gone); sender: the window the record comes from.
void RecordFramelessSuppression(DWORD category, const std::string& origin, const std::string& name, HWND toolbar,
                                HWND sender);
