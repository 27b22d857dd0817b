// Stands in for Wine's zone manager: adds SetZoneActionPolicy, which Wine answers with
// E_NOTIMPL, and hands every other method to Wine's own object.
#pragma once

#include "wine_delegate.h"

#include "winlib/com_object.h"

#include <urlmon.h>

namespace zones {

class CZoneManager : public winlib::ComObject<CZoneManager, IInternetZoneManager> {
public:
    CZoneManager();

    static const winlib::InterfaceTable& InterfaceMap();

    STDMETHODIMP GetZoneAttributes(DWORD zone, ZONEATTRIBUTES* attributes) override;
    STDMETHODIMP SetZoneAttributes(DWORD zone, ZONEATTRIBUTES* attributes) override;
    STDMETHODIMP GetZoneCustomPolicy(DWORD zone, REFGUID key, BYTE** policy, DWORD* policySize,
                                     URLZONEREG where) override;
    STDMETHODIMP SetZoneCustomPolicy(DWORD zone, REFGUID key, BYTE* policy, DWORD policySize,
                                     URLZONEREG where) override;
    STDMETHODIMP GetZoneActionPolicy(DWORD zone, DWORD action, BYTE* policy, DWORD policySize,
                                     URLZONEREG where) override;
    STDMETHODIMP SetZoneActionPolicy(DWORD zone, DWORD action, BYTE* policy, DWORD policySize,
                                     URLZONEREG where) override;
    STDMETHODIMP PromptAction(DWORD action, HWND parent, LPCWSTR url, LPCWSTR text, DWORD flags) override;
    STDMETHODIMP LogAction(DWORD action, LPCWSTR url, LPCWSTR text, DWORD flags) override;
    STDMETHODIMP CreateZoneEnumerator(DWORD* enumerator, DWORD* count, DWORD flags) override;
    STDMETHODIMP GetZoneAt(DWORD enumerator, DWORD index, DWORD* zone) override;
    STDMETHODIMP DestroyZoneEnumerator(DWORD enumerator) override;
    STDMETHODIMP CopyTemplatePoliciesToZone(DWORD from, DWORD zone, DWORD reserved) override;

private:
    CWineDelegate<IInternetZoneManager> m_wine;
};

} // namespace zones
