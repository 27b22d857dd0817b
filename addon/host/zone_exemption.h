// The security zones whose pages may open popups: the local machine, the intranet and the
// trusted sites, each as the settings allow. Asked of the band's security manager; without
// one no zone is exempt.
#pragma once

#include "winlib/com_ptr.h"

#include <windows.h>
#include <urlmon.h>

#include <string>

class CZoneExemption {
public:
    explicit CZoneExemption(winlib::ComPtr<IInternetSecurityManager> manager);
    CZoneExemption(const CZoneExemption&) = delete;
    CZoneExemption& operator=(const CZoneExemption&) = delete;

    // The address lies in an exempt zone; honourSettings false: in any of the three zones.
    // Everything is exempt while the add-on is switched off.
    bool IsExempt(const std::string& address, bool honourSettings) const;

private:
    winlib::ComPtr<IInternetSecurityManager> m_spSecurityManager;
};

// The platform's security manager, or none when it cannot be created.
winlib::ComPtr<IInternetSecurityManager> CreateSecurityManager();
