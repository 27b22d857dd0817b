/*
 * Checks how version text becomes numbers, how those numbers answer "before 5.5" and "6 or later",
 * and how the platform flags follow from them and a GetVersion value. One test writes sample
 * versions to the machine's browser key, because the functions under test read them from there. It
 * therefore needs write access to HKEY_LOCAL_MACHINE and puts the old state back at the end.
 */
#include "foundation/browser_version.h"

#include "foundation/names.h"
#include "foundation/settings.h"
#include "foundation/windows_platform.h"

#include <gtest/gtest.h>

namespace {

TEST(BrowserVersion, ParsesTheLeadingNumberAndTheOneAfterTheFirstDot)
{
    const struct {
        const char* text;
        // Missing digits give 0, yet parsing goes on: "x.9" still yields the minor number 9. A
        // number too large for 32 bits stops at 0xFFFFFFFF instead of wrapping.
        unsigned major;
        unsigned minor;
        // The minor part is a whole number, not a decimal fraction: "5.01" gives 1 and lies before
        // 5.5, while "5.5" gives 5 and "5.50" gives 50, and neither does.
        bool before55;
        bool sixOrLater;
    } cases[] = {
        {"4.72.3110.8", 4, 72, true, false},
        {"5.00.3700.1000", 5, 0, true, false},
        {"5.01.2600", 5, 1, true, false},
        {"5.5", 5, 5, false, false},
        {"5.50.4807.2300", 5, 50, false, false},
        {"6.0.2800.1106", 6, 0, false, true},
        {"11", 11, 0, false, true},
        {"", 0, 0, true, false},
        {"x.9", 0, 9, true, false},
        {"99999999999999.1", 0xFFFFFFFF, 1, false, true},
    };
    for (const auto& c : cases) {
        const BrowserVersion version = ParseBrowserVersion(c.text);
        EXPECT_EQ(version.major, c.major) << c.text;
        EXPECT_EQ(version.minor, c.minor) << c.text;
        EXPECT_EQ(IsVersionBefore55(version), c.before55) << c.text;
        EXPECT_EQ(IsVersion6OrLater(version), c.sixOrLater) << c.text;
    }
}

TEST(BrowserVersion, ReadsTheInstalledVersionFromTheMachineKey)
{
    // Must be read before the loop overwrites the value. An empty result is taken as "no value",
    // so the end of the test deletes the value instead of storing an empty one.
    const std::string original = ReadRegString(HKEY_LOCAL_MACHINE, names::kBrowserKey, "Version", nullptr);
    const struct {
        const char* version;
        bool before55;
        bool sixOrLater;
    } cases[] = {{"5.00.2919.6307", true, false}, {"5.50.4134.0600", false, false}, {"6.0.2900.2180", false, true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteRegString(HKEY_LOCAL_MACHINE, names::kBrowserKey, "Version", c.version));
        EXPECT_EQ(IsBrowserBefore55(), c.before55) << c.version;
        EXPECT_EQ(IsBrowser6OrLater(), c.sixOrLater) << c.version;
    }
    if (original.empty()) {
        HKEY key = nullptr;
        ASSERT_EQ(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, names::kBrowserKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
        ::RegDeleteValueA(key, "Version");
        ::RegCloseKey(key);
    } else {
        WriteRegString(HKEY_LOCAL_MACHINE, names::kBrowserKey, "Version", original);
    }
}

// GetVersion: the high bit marks the 95 family (whose low byte is 4 too); otherwise the
// low byte is the major version.
TEST(PlatformFlags, FromGetVersionAndTheBrowserVersion)
{
    const struct {
        const char* name;
        // The second byte is the minor version: 0xC0000A04 has the high bit set and reads 4.10,
        // Windows 98; 0x0A280105 has it clear and reads 5.1, XP.
        DWORD getVersion;
        const char* browser;
        bool windows9x, windowsNT4, browser6;
    } cases[] = {
        {"Windows 98 with IE 5.5", 0xC0000A04, "5.50.4807.2300", true, false, false},
        {"Windows Me with IE 6", 0xC0005A04, "6.0.2800.1106", true, false, true},
        {"NT 4 with IE 5", 0x05650004, "5.00.2919.6307", false, true, false},
        {"2000 with IE 6", 0x08930005, "6.0.2800.1106", false, false, true},
        {"XP", 0x0A280105, "6.0.2900.2180", false, false, true},
    };
    for (const auto& c : cases) {
        // Both inputs are passed in, so the rows do not depend on the system the test runs on.
        const PlatformFlags flags = PlatformFlagsOf(c.getVersion, ParseBrowserVersion(c.browser));
        EXPECT_EQ(flags.windows9x, c.windows9x) << c.name;
        EXPECT_EQ(flags.windowsNT4, c.windowsNT4) << c.name;
        EXPECT_EQ(flags.browser6, c.browser6) << c.name;
    }
}

} // namespace
