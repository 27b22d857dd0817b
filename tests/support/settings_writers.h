// Writes and wipes the settings key directly, bypassing the code under test.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace test {

// Deletes HKCU and HKLM "SOFTWARE\Adwarden" with everything below them.
void WipeSettings();

// Set in "SOFTWARE\Adwarden" of the root, created when missing (failed gtest assertions
// when the write fails).
void SetSettingDword(HKEY root, const char* name, DWORD value);
void SetSettingString(HKEY root, const char* name, const std::string& value);

// Every test of this fixture starts and ends without HKCU and HKLM "SOFTWARE\Adwarden".
class CleanSettingsTest : public testing::Test {
protected:
    void SetUp() override { WipeSettings(); }
    void TearDown() override { WipeSettings(); }
};

} // namespace test
