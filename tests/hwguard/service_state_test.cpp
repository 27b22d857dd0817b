/*
 * Checks two sets of pure mappings through tables: service states to text and look, and Windows
 * version numbers to a family number. The tables also hold values just outside the known ones,
 * which fixes the fallback results. A last test runs the version query on the present system and
 * compares it with the mapping.
 */
#include "service_state.h"
#include "windows_family.h"

#include <gtest/gtest.h>

namespace {

using hwguard::ServiceLook;

TEST(ServiceState, TextAndLookFollowTheStateTable)
{
    // The Windows state constants run from 1 (stopped) to 7 (paused), so 0 and 8 test both edges.
    // A paused service shares the pending look, while an unknown state gives Unchanged and so
    // selects no look of its own.
    const struct {
        int state;
        const char* text;
        ServiceLook look;
    } cases[] = {
        {SERVICE_STOPPED, "Stopped", ServiceLook::Stopped},
        {SERVICE_START_PENDING, "Start/Pending...", ServiceLook::Pending},
        {SERVICE_STOP_PENDING, "Stop/Pending...", ServiceLook::Pending},
        {SERVICE_RUNNING, "Running", ServiceLook::Running},
        {SERVICE_CONTINUE_PENDING, "Continue/Pending...", ServiceLook::Pending},
        {SERVICE_PAUSE_PENDING, "Pause/Pending...", ServiceLook::Pending},
        {SERVICE_PAUSED, "Paused", ServiceLook::Pending},
        {hwguard::kStateUnknown, "Unknown", ServiceLook::Unchanged},
        {0, "Unknown", ServiceLook::Unchanged},
        {8, "Unknown", ServiceLook::Unchanged},
    };
    // The state is streamed into the message because a failure inside the loop would not otherwise
    // tell which row it came from.
    for (const auto& c : cases) {
        EXPECT_STREQ(hwguard::ServiceStateText(c.state), c.text) << c.state;
        EXPECT_EQ(hwguard::ServiceLookOf(c.state), c.look) << c.state;
    }
}

TEST(WindowsFamily, VersionNumbersMapToFamilies)
{
    // The platform matters as much as the numbers: 4.0 is family 4 on NT but 95 on the other
    // platform. Unlisted versions such as 3.10 or 6.1 give 0, which does not count as Windows 95
    // family.
    const struct {
        DWORD major, minor, platform;
        int family;
        bool family95;
    } cases[] = {
        {3, 51, VER_PLATFORM_WIN32_NT, 351, false},
        {3, 10, VER_PLATFORM_WIN32_NT, 0, false},
        {4, 0, VER_PLATFORM_WIN32_NT, 4, false},
        {4, 0, VER_PLATFORM_WIN32_WINDOWS, 95, true},
        {4, 10, VER_PLATFORM_WIN32_WINDOWS, 98, true},
        {4, 90, VER_PLATFORM_WIN32_WINDOWS, 490, true},
        {4, 3, VER_PLATFORM_WIN32_WINDOWS, 0, false},
        {5, 0, VER_PLATFORM_WIN32_NT, 500, false},
        {5, 1, VER_PLATFORM_WIN32_NT, 510, false},
        {5, 2, VER_PLATFORM_WIN32_NT, 0, false},
        {6, 1, VER_PLATFORM_WIN32_NT, 0, false},
    };
    for (const auto& c : cases) {
        const int family = hwguard::WindowsFamilyOf(c.major, c.minor, c.platform);
        EXPECT_EQ(family, c.family) << c.major << "." << c.minor;
        EXPECT_EQ(hwguard::IsWindows95Family(family), c.family95) << c.major << "." << c.minor;
    }
}

TEST(WindowsFamily, ThisSystemIsOfTheNtFamily)
{
    const hwguard::WindowsVersion version = hwguard::WindowsFamily();
    EXPECT_EQ(version.platformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
    // The expected family is worked out from the reported numbers, so the test does not depend on
    // the Windows version it runs on; a family of 0 is accepted too.
    EXPECT_EQ(version.family,
              hwguard::WindowsFamilyOf(version.major, version.minor, version.platformId));
    EXPECT_FALSE(hwguard::IsWindows95Family(version.family));
}

} // namespace
