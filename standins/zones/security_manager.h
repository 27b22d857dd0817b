// Stands in for Wine's security manager: adds SetZoneMapping and GetZoneMappings, which
// Wine answers with E_NOTIMPL, and hands every other method to Wine's own object.
#pragma once

#include "wine_delegate.h"

#include "winlib/com_object.h"

#include <urlmon.h>

namespace zones {

class CSecurityManager : public winlib::ComObject<CSecurityManager, IInternetSecurityManager> {
public:
    CSecurityManager();

    static const winlib::InterfaceTable& InterfaceMap();

    STDMETHODIMP SetSecuritySite(IInternetSecurityMgrSite* site) override;
    STDMETHODIMP GetSecuritySite(IInternetSecurityMgrSite** site) override;
    STDMETHODIMP MapUrlToZone(LPCWSTR url, DWORD* zone, DWORD flags) override;
    STDMETHODIMP GetSecurityId(LPCWSTR url, BYTE* id, DWORD* idSize, DWORD_PTR reserved) override;
    STDMETHODIMP ProcessUrlAction(LPCWSTR url, DWORD action, BYTE* policy, DWORD policySize, BYTE* context,
                                  DWORD contextSize, DWORD flags, DWORD reserved) override;
    STDMETHODIMP QueryCustomPolicy(LPCWSTR url, REFGUID key, BYTE** policy, DWORD* policySize, BYTE* context,
                                   DWORD contextSize, DWORD reserved) override;
    STDMETHODIMP SetZoneMapping(DWORD zone, LPCWSTR pattern, DWORD flags) override;
    STDMETHODIMP GetZoneMappings(DWORD zone, IEnumString** patterns, DWORD flags) override;

private:
    CWineDelegate<IInternetSecurityManager> m_wine;
};

} // namespace zones
