// A string value written where a stand-in puts itself in place.
#pragma once

#include <windows.h>

#include <string>

namespace standins {

// Writes the REG_SZ value `name` (nullptr: the key's default value) under root\key,
// creating the key when it is missing. False when the key or the value cannot be written.
bool SetRegistryString(HKEY root, const std::string& key, const char* name, const std::string& value);

} // namespace standins
