#include "foundation/windows_platform.h"

#include <windows.h>

namespace {

// Zeroes when the version cannot be read.
OSVERSIONINFOA ReadVersion() noexcept
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!::GetVersionExA(&version))
        version = OSVERSIONINFOA{};
#pragma GCC diagnostic pop
    return version;
}

} // namespace

bool IsWindowsNT4() noexcept
{
    static const bool nt4 = [] {
        const OSVERSIONINFOA version = ReadVersion();
        return version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion == 4;
    }();
    return nt4;
}

bool IsWindows95Family() noexcept
{
    static const bool family = ReadVersion().dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
    return family;
}

bool IsWindowsXPOrLater() noexcept
{
    static const bool xp = [] {
        const OSVERSIONINFOA version = ReadVersion();
        return version.dwPlatformId == VER_PLATFORM_WIN32_NT &&
               (version.dwMajorVersion > 5 || (version.dwMajorVersion == 5 && version.dwMinorVersion >= 1));
    }();
    return xp;
}
