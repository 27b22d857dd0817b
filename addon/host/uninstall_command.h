// The uninstaller registered for the add-on (HKLM
// "SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\AdWarden", value UninstallString),
// which the toolbar's uninstall runs in its automatic mode.
#pragma once

#include <string>

// Whether an uninstall command is registered.
bool UninstallCommandRegistered();

// Runs the registered uninstaller in its automatic mode. Nothing without one; one that
// cannot be started is reported to the user.
void RunRegisteredUninstaller();

// The program that an uninstall command names and the command line to give it, "/U"
// turned into "/A"; false unless the command starts with an existing program, quoted when
// its path holds spaces. Others may write the value, so it is never handed to a shell.
bool ParseUninstallCommand(const std::string& command, std::string& program, std::string& commandLine);
