// Switching the add-on's toolbar on after registration and off before removal, in a
// hidden browser started for it, and the uninstall that the toolbar's menu starts.
#pragma once

#include <windows.h>

#include <string>

// Starts the browser hidden and lets the placement work its View menu (mode
// CRoboWnd::kSwitchOn or kSwitchOff); returns when that browser is done, or after 20
// seconds. Nothing on a developer's machine or while another placement runs.
void InstallTimeStart(DWORD mode);

// Switches the toolbar off in the user's browser window (frame), then runs the uninstaller.
void RunUninstall(HWND frame);

// Whether an uninstall command is registered for the add-on.
bool UninstallCommandRegistered();

// Runs the registered uninstaller in its automatic mode (the robot window's last step).
// Nothing without one; one that cannot be started is reported to the user.
void RunRegisteredUninstaller();

// The program that an uninstall command names and the command line to give it, "/U"
// turned into "/A"; false unless the command starts with an existing program, quoted when
// its path holds spaces. Others may write the value, so it is never handed to a shell.
bool ParseUninstallCommand(const std::string& command, std::string& program, std::string& commandLine);

// The end of an install-time placement, wherever it ends: the hook goes (its handle is
// cleared only once it is gone) and the waiting InstallTimeStart is woken.
void RemoveInstallHook();
void SignalPlacementDone();
