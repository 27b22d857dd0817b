/*
 * Turns the system's version numbers into a few yes-or-no answers, each worked out on first use
 * and kept in a function-local static for the life of the process.
 */
#include "foundation/windows_platform.h"

PlatformFlags PlatformFlagsOf(DWORD getVersion, const BrowserVersion& browser) noexcept
{
    PlatformFlags flags;
    // Tested first because Windows 95 also reports major version 4 and would otherwise pass for NT
    // 4.
    if (getVersion & 0x80000000u)
        flags.windows9x = true;
    else
        flags.windowsNT4 = LOBYTE(LOWORD(getVersion)) == 4;
    flags.browser6 = IsVersion6OrLater(browser);
    return flags;
}

const PlatformFlags& ProcessPlatform()
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    static const PlatformFlags flags = PlatformFlagsOf(::GetVersion(), InstalledBrowserVersion());
#pragma GCC diagnostic pop
    return flags;
}

bool IsWindowsNT4()
{
    return ProcessPlatform().windowsNT4;
}

bool IsWindows95Family()
{
    return ProcessPlatform().windows9x;
}

bool IsWindowsXPOrLater() noexcept
{
    static const bool xp = [] {
        OSVERSIONINFOA version{};
        // GetVersionExA fails unless the size is filled in beforehand; a failure is remembered as
        // false.
        version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        if (!::GetVersionExA(&version))
            return false;
#pragma GCC diagnostic pop
        return version.dwPlatformId == VER_PLATFORM_WIN32_NT &&
               (version.dwMajorVersion > 5 || (version.dwMajorVersion == 5 && version.dwMinorVersion >= 1));
    }();
    return xp;
}
