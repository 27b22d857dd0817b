/*
 * Edits the settings key through the shlwapi helpers, which take the path of the key, so no handle
 * has to be opened or closed here.
 */
#include "support/settings_writers.h"

#include "foundation/names.h"

#include <shlwapi.h>

#include <gtest/gtest.h>

namespace test {

// The results are not checked, so a key that is already absent is no error.
void WipeSettings()
{
    ::SHDeleteKeyA(HKEY_CURRENT_USER, names::kSettingsKey);
    ::SHDeleteKeyA(HKEY_LOCAL_MACHINE, names::kSettingsKey);
}

void SetSettingDword(HKEY root, const char* name, DWORD value)
{
    ASSERT_EQ(::SHSetValueA(root, names::kSettingsKey, name, REG_DWORD, &value, sizeof value), ERROR_SUCCESS);
}

void SetSettingString(HKEY root, const char* name, const std::string& value)
{
    // The size counts the terminating null, so an empty string is written as 1 byte.
    ASSERT_EQ(::SHSetValueA(root, names::kSettingsKey, name, REG_SZ, value.c_str(),
                            static_cast<DWORD>(value.size() + 1)),
              ERROR_SUCCESS);
}

} // namespace test
