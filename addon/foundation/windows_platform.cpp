#include "foundation/windows_platform.h"

PlatformFlags PlatformFlagsOf(DWORD getVersion, const BrowserVersion& browser) noexcept
{
    PlatformFlags flags;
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
