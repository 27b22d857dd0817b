#include "windows_family.h"

namespace hwguard {

int WindowsFamilyOf(DWORD major, DWORD minor, DWORD platformId)
{
    switch (major) {
    case 3:
        return minor == 51 ? 351 : 0;
    case 4:
        switch (minor) {
        case 0:
            return platformId == VER_PLATFORM_WIN32_NT ? 4 : 95;
        case 10:
            return 98;
        case 90:
            return 490;
        default:
            return 0;
        }
    case 5:
        return minor == 0 ? 500 : minor == 1 ? 510 : 0;
    default:
        return 0;
    }
}

WindowsVersion WindowsFamily()
{
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof(info);
    WindowsVersion version;
    if (!::GetVersionExA(&info))
        return version;
    version.major = info.dwMajorVersion;
    version.minor = info.dwMinorVersion;
    version.platformId = info.dwPlatformId;
    version.family = WindowsFamilyOf(info.dwMajorVersion, info.dwMinorVersion, info.dwPlatformId);
    return version;
}

bool IsWindows95Family(int family)
{
    return family == 95 || family == 98 || family == 490;
}

} // namespace hwguard
