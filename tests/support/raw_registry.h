// Raw access to the add-on's settings key and others, bypassing the code under test.
#pragma once

#include "foundation/names.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace test {

struct RawValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
};

// Set in "SOFTWARE\Adwarden" of the root, created when missing.
void RawSet(HKEY root, const char* name, DWORD type, const void* data, DWORD size);
void RawSetDword(HKEY root, const char* name, DWORD value);
void RawSetString(HKEY root, const char* name, const std::string& value);
std::optional<RawValue> RawQuery(HKEY root, const char* keyPath, const char* name);
inline std::optional<RawValue> RawQuery(HKEY root, const char* name)
{
    return RawQuery(root, names::kSettingsKey, name);
}
bool RawKeyExists(HKEY root, const char* keyPath);

} // namespace test
