// The window that last received a mouse button press or a key press in this process, kept
// by the hooks of every browser thread and read by the popup and dialog decisions. Readers
// must expect the windows to be gone already and test them with IsWindow.
#pragma once

#include <windows.h>

#include <string>

struct LastInputTarget {
    HWND window = nullptr;
    HWND topLevel = nullptr;
    std::string className; // at most 256 characters
};

LastInputTarget GetLastInputTarget();
// Called from hook procedures, so they never throw; when memory runs out the previous
// record stays.
// A mouse button went down over the window: window, class name and top-level window.
void RecordMouseInputTarget(HWND window) noexcept;
// A key went down with the focus in the window: window and top-level window; the class
// name recorded with the last mouse press stays.
void RecordKeyInputTarget(HWND focus) noexcept;
// Empties all three, once a decision has used them.
void ClearLastInputTarget() noexcept;
