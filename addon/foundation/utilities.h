// Small helpers used all over the add-on.
#pragma once

#include <windows.h>

#include <string>

// The module that contains this code: Adwarden.dll when shipped, the test program when the
// core library is linked into one. Its resources are the add-on's resources.
HINSTANCE ModuleInstance() noexcept;

// The full path of that module; "" when it cannot be had.
std::string ModuleFilePath();

// A string of the module's string table; "" when it has no such string.
std::string LoadResourceString(UINT id);

// A message box with the product caption (string 100) and the exclamation icon.
void ShowWarningBox(HWND owner, const char* text);
// A message box of string textId with the product caption; the button the user pressed.
int AskWithProductCaption(HWND owner, UINT textId, UINT type);

// "You are not authorized to change this setting.", owned by the given window when it is
// one, else by the foreground window.
void ShowNotAuthorized(HWND owner);

// True when the file exists and can be opened for reading (read sharing).
bool FileExists(const std::string& path);

// Position, counted from 0 at first, of the last checked button among the ids first..last;
// -1 when none is checked or first > last.
int RadioGroupIndex(HWND dialog, int first, int last);

// Replaces every character equal to from by to, in place, stepping by characters of the
// system multibyte code page (a trail byte is never taken for a character).
void ReplaceChar(std::string& text, char from, char to);

// Moves the window to the middle of the screen's work area (the screen without the task bar).
void CenterOnWorkArea(HWND window);

// UpdateWindow on the window, then on each descendant, depth first in child order.
void RedrawWindowTree(HWND window);

// folder + "\" (unless the folder already ends in "\" or "/") + name.
std::string JoinPath(const std::string& folder, const std::string& name);

// Dispatches every message waiting for the calling thread, then sleeps ms when not 0. A
// quit request is left in the queue for the thread's own message loop.
void PumpAndSleep(DWORD ms);

// "RichEdit20A", "RichEdit20W" or "RICHEDIT", ignoring case.
bool IsRichEditClass(const char* className);

// Case-insensitive comparison of a window's class name.
bool HasWindowClass(HWND window, const char* className);
