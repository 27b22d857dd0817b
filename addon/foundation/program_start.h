// Starting another program with a show command for its first window, and the program that
// starts the browser.
#pragma once

#include "winlib/handles.h"

#include <windows.h>

#include <string>

// Starts the command line; program names the file to run, or is nullptr when the command
// line's first word names it. The new process's handle goes to process when one is given
// (to wait for it), and is closed otherwise. False when nothing was started.
bool StartProgram(const char* program, std::string commandLine, WORD show, winlib::KernelHandle* process = nullptr);

// The browser's start command: the default value of HKCR
// "CLSID\{0002DF01-0000-0000-C000-000000000046}\LocalServer32"; "" when none is registered.
std::string BrowserStartCommand();
