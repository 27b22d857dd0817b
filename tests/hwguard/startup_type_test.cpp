/*
 * Checks, under scratch keys of the current user, that the Start value is read and written only in
 * a key that exists, with 0 read back when there is no usable value.
 */
#include "startup_type.h"

#include "hwguard_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(StartupType, ReadsAndWritesTheStartValueOfAnExistingKey)
{
    hwtest::CScratchKey service("Service");
    const hwguard::CStartupType startup(HKEY_CURRENT_USER, service.Path());
    EXPECT_EQ(startup.Read(), 0u) << "no value yet";
    for (DWORD value : {hwguard::kStartAutomatic, hwguard::kStartManual, hwguard::kStartDisabled}) {
        EXPECT_TRUE(startup.Write(value));
        EXPECT_EQ(startup.Read(), value);
    }
    // A DWORD from the loop was there before, so the 0 comes from the type of the new value.
    service.SetString("Start", "2");
    EXPECT_EQ(startup.Read(), 0u) << "a Start value that is not a DWORD counts as none";
}

TEST(StartupType, AMissingKeyIsNeitherReadNorCreated)
{
    hwtest::CScratchKey parent("Parent");
    // Only the last part of this path is missing, so a Write that creates keys would succeed here.
    const std::string missing = parent.Path() + "\\Messenger";
    const hwguard::CStartupType startup(HKEY_CURRENT_USER, missing);
    EXPECT_EQ(startup.Read(), 0u);
    EXPECT_FALSE(startup.Write(hwguard::kStartDisabled));
    winlib::RegKey key;
    EXPECT_NE(::RegOpenKeyExA(HKEY_CURRENT_USER, missing.c_str(), 0, KEY_READ, key.put()),
              ERROR_SUCCESS);
}

} // namespace
