#include "foundation/windows_platform.h"

#include <windows.h>

bool IsWindowsNT4() noexcept
{
    static const bool nt4 = [] {
        OSVERSIONINFOA version{};
        version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        const BOOL known = ::GetVersionExA(&version);
#pragma GCC diagnostic pop
        return known && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion == 4;
    }();
    return nt4;
}
