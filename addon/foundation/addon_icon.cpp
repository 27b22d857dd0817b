#include "foundation/addon_icon.h"

#include "foundation/utilities.h"
#include "resources/resource.h"

namespace {

HICON LoadAddonIcon(int widthMetric, int heightMetric) noexcept
{
    // LR_SHARED: the system keeps the icon for the module's lifetime, so nobody owns it.
    return static_cast<HICON>(::LoadImageA(ModuleInstance(), MAKEINTRESOURCEA(IDI_ADWARDEN), IMAGE_ICON,
                                           ::GetSystemMetrics(widthMetric), ::GetSystemMetrics(heightMetric),
                                           LR_SHARED));
}

} // namespace

HICON AddonIcon() noexcept
{
    static const HICON icon = LoadAddonIcon(SM_CXICON, SM_CYICON);
    return icon;
}

HICON AddonSmallIcon() noexcept
{
    static const HICON icon = LoadAddonIcon(SM_CXSMICON, SM_CYSMICON);
    return icon;
}
