/*
 * Decides whether an address is exempt by mapping it to a security zone and then reading that
 * zone's setting.
 */
#include "host/zone_exemption.h"

#include "foundation/settings.h"
#include "winlib/bstr.h"

#include <utility>

winlib::ComPtr<IInternetSecurityManager> CreateSecurityManager()
{
    winlib::ComPtr<IInternetSecurityManager> manager;
    ::CoCreateInstance(CLSID_InternetSecurityManager, nullptr, CLSCTX_INPROC_SERVER, IID_IInternetSecurityManager,
                       manager.put_void());
    // A failed creation leaves the pointer null, which IsExempt checks for. COM must be
    // initialized on the calling thread.
    return manager;
}

CZoneExemption::CZoneExemption(winlib::ComPtr<IInternetSecurityManager> manager)
    : m_spSecurityManager(std::move(manager))
{
}

bool CZoneExemption::IsExempt(const std::string& address, bool honourSettings) const
{
    // Tested first, so it holds even without a manager and whatever honourSettings says.
    if (ReadSetting(setting::Disabled))
        return true;
    if (!m_spSecurityManager)
        return false;
    const winlib::Bstr wide(address);
    DWORD zone = 0;
    // An address that cannot be mapped is not exempt.
    if (!wide || FAILED(m_spSecurityManager->MapUrlToZone(wide.get(), &zone, 0)))
        return false;
    switch (zone) {
    case URLZONE_LOCAL_MACHINE:
        return !honourSettings || ReadSetting(setting::AllowLocal);
    case URLZONE_INTRANET:
        return !honourSettings || ReadSetting(setting::AllowIntranet);
    case URLZONE_TRUSTED:
        return !honourSettings || ReadSetting(setting::AllowTrusted);
    // The Internet and restricted zones end here.
    default:
        return false;
    }
}
