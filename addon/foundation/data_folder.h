// The per-user folder of the add-on's files (site lists, popup log, trace).
#pragma once

#include <string>

// The user's application data folder + "\Adwarden\", created when missing; the module's
// own folder when the application data folder cannot be had. Always ends in "\".
std::string GetDataFolder();

// The folder of the module that contains this code, ending in "\".
std::string GetModuleFolder();
