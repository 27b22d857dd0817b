/*
 * Runs CEnvironment against the real registry. The first test maps addresses to zones and asks
 * urlmon's security manager which zone it then sees; the second expands a path and writes, reads
 * and deletes values under a key of the tests' own.
 */
#include "environment.h"

#include "winlib/com_ptr.h"

#include <urlmon.h>

#include <gtest/gtest.h>

namespace {

using browser::CEnvironment;

DWORD ZoneOf(IInternetSecurityManager* manager, const wchar_t* url)
{
    // 99 is none of the built-in zones 0 to 4, so a lookup that sets nothing cannot pass for a
    // result.
    DWORD zone = 99;
    EXPECT_EQ(manager->MapUrlToZone(url, &zone, 0), S_OK) << "for a URL";
    return zone;
}

// The `zone` command writes the keys the browser's own zone mapping reads.
TEST(ScenarioEnvironment, ZonePatternsAreHonouredByTheSecurityManager)
{
    ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
    std::string error;
    ASSERT_TRUE(CEnvironment::MapZone("*.trusted.example", 2, error)) << error;
    ASSERT_TRUE(CEnvironment::MapZone("http://www.only.example", 4, error)) << error;
    EXPECT_FALSE(CEnvironment::MapZone("localhost", 1, error));
    {
        // The inner block ends this pointer's life before CoUninitialize, so no interface is still
        // held when COM shuts down.
        winlib::ComPtr<IInternetSecurityManager> manager;
        ASSERT_EQ(::CoInternetCreateSecurityManager(nullptr, manager.put(), 0), S_OK);
        // The wildcard covers the bare domain as well as the hosts below it.
        EXPECT_EQ(ZoneOf(manager.get(), L"http://trusted.example/"), 2u);
        EXPECT_EQ(ZoneOf(manager.get(), L"http://www.trusted.example/page"), 2u);
        EXPECT_EQ(ZoneOf(manager.get(), L"http://www.only.example/"), 4u);
        // The entry names both http and www, so another scheme or another host falls back to 3,
        // the Internet zone.
        EXPECT_EQ(ZoneOf(manager.get(), L"https://www.only.example/"), 3u) << "the scheme was named";
        EXPECT_EQ(ZoneOf(manager.get(), L"http://other.only.example/"), 3u);
    }
    ::CoUninitialize();
}

TEST(ScenarioEnvironment, PathsExpandAndValuesReadBack)
{
    const std::string appData = CEnvironment::ExpandPath("%APPDATA%\\Adwarden\\x.txt");
    EXPECT_EQ(appData.find('%'), std::string::npos);
    EXPECT_NE(appData.find("\\Adwarden\\x.txt"), std::string::npos);
    EXPECT_EQ(CEnvironment::ExpandPath("C:\\plain"), "C:\\plain");

    // With all bits set, the text read back shows that the number is treated as unsigned:
    // 4294967295, not -1.
    ASSERT_TRUE(CEnvironment::SetDword(HKEY_CURRENT_USER, "Software\\AdwardenTest\\Env", "N", 0xFFFFFFFF));
    ASSERT_TRUE(CEnvironment::SetString(HKEY_CURRENT_USER, "Software\\AdwardenTest\\Env", "S", "text"));
    std::string value;
    // Starts as the opposite of what the first read must report; the second read then has to set
    // it back to false.
    bool number = false;
    ASSERT_TRUE(CEnvironment::ReadValue(HKEY_CURRENT_USER, "Software\\AdwardenTest\\Env", "N", value, number));
    EXPECT_TRUE(number);
    EXPECT_EQ(value, "4294967295");
    ASSERT_TRUE(CEnvironment::ReadValue(HKEY_CURRENT_USER, "Software\\AdwardenTest\\Env", "S", value, number));
    EXPECT_FALSE(number);
    EXPECT_EQ(value, "text");
    EXPECT_TRUE(CEnvironment::DeleteValue(HKEY_CURRENT_USER, "Software\\AdwardenTest\\Env", "S"));
    EXPECT_FALSE(CEnvironment::ReadValue(HKEY_CURRENT_USER, "Software\\AdwardenTest\\Env", "S", value, number));
}

} // namespace
