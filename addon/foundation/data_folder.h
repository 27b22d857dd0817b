// The per-user folder of the add-on's files (site lists, popup log, trace).
#pragma once

#include <string>

// The user's application data folder + "\Adwarden\", created when missing; the module's
// own folder when the application data folder cannot be had. Always ends in "\".
std::string GetDataFolder();

// A shell folder of the user (CSIDL_APPDATA, CSIDL_FAVORITES...) without a trailing "\";
// empty when the shell does not know it.
std::string GetSpecialFolder(int csidl);

// The folder of the module that contains this code, ending in "\".
std::string GetModuleFolder();
