#include "zone_manager.h"

#include "zone_keys.h"

#include "winlib/hresult_guard.h"

#include <cstring>

namespace zones {

namespace {

using Manager = IInternetZoneManager;

} // namespace

CZoneManager::CZoneManager() : m_wine(CLSID_InternetZoneManager, IID_IInternetZoneManager) {}

const winlib::InterfaceTable& CZoneManager::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CZoneManager, IInternetZoneManager>(IID_IInternetZoneManager),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

STDMETHODIMP CZoneManager::GetZoneAttributes(DWORD zone, ZONEATTRIBUTES* attributes)
{
    return m_wine.Call(&Manager::GetZoneAttributes, "IInternetZoneManager::GetZoneAttributes", zone, attributes);
}

STDMETHODIMP CZoneManager::SetZoneAttributes(DWORD zone, ZONEATTRIBUTES* attributes)
{
    return m_wine.Call(&Manager::SetZoneAttributes, "IInternetZoneManager::SetZoneAttributes", zone, attributes);
}

STDMETHODIMP CZoneManager::GetZoneCustomPolicy(DWORD zone, REFGUID key, BYTE** policy, DWORD* policySize,
                                               URLZONEREG where)
{
    return m_wine.Call(&Manager::GetZoneCustomPolicy, "IInternetZoneManager::GetZoneCustomPolicy", zone, key, policy,
                       policySize, where);
}

STDMETHODIMP CZoneManager::SetZoneCustomPolicy(DWORD zone, REFGUID key, BYTE* policy, DWORD policySize,
                                               URLZONEREG where)
{
    return m_wine.Call(&Manager::SetZoneCustomPolicy, "IInternetZoneManager::SetZoneCustomPolicy", zone, key, policy,
                       policySize, where);
}

STDMETHODIMP CZoneManager::GetZoneActionPolicy(DWORD zone, DWORD action, BYTE* policy, DWORD policySize,
                                               URLZONEREG where)
{
    return m_wine.Call(&Manager::GetZoneActionPolicy, "IInternetZoneManager::GetZoneActionPolicy", zone, action,
                       policy, policySize, where);
}

STDMETHODIMP CZoneManager::SetZoneActionPolicy(DWORD zone, DWORD action, BYTE* policy, DWORD policySize,
                                               URLZONEREG where)
{
    return winlib::CatchAsHresult([&]() -> HRESULT {
        // Action policies are DWORDs; the browser keeps them in the user's or the
        // machine's key of the zone, the user's unless asked otherwise.
        if (!policy || policySize != sizeof(DWORD) || !ZoneExists(zone))
            return E_INVALIDARG;
        HKEY root = nullptr;
        switch (where) {
        case URLZONEREG_DEFAULT:
        case URLZONEREG_HKCU:
            root = HKEY_CURRENT_USER;
            break;
        case URLZONEREG_HKLM:
            root = HKEY_LOCAL_MACHINE;
            break;
        default:
            return E_INVALIDARG;
        }
        DWORD value = 0;
        std::memcpy(&value, policy, sizeof value);
        return WriteZoneActionPolicy(root, zone, action, value);
    });
}

STDMETHODIMP CZoneManager::PromptAction(DWORD action, HWND parent, LPCWSTR url, LPCWSTR text, DWORD flags)
{
    return m_wine.Call(&Manager::PromptAction, "IInternetZoneManager::PromptAction", action, parent, url, text, flags);
}

STDMETHODIMP CZoneManager::LogAction(DWORD action, LPCWSTR url, LPCWSTR text, DWORD flags)
{
    return m_wine.Call(&Manager::LogAction, "IInternetZoneManager::LogAction", action, url, text, flags);
}

STDMETHODIMP CZoneManager::CreateZoneEnumerator(DWORD* enumerator, DWORD* count, DWORD flags)
{
    return m_wine.Call(&Manager::CreateZoneEnumerator, "IInternetZoneManager::CreateZoneEnumerator", enumerator, count,
                       flags);
}

STDMETHODIMP CZoneManager::GetZoneAt(DWORD enumerator, DWORD index, DWORD* zone)
{
    return m_wine.Call(&Manager::GetZoneAt, "IInternetZoneManager::GetZoneAt", enumerator, index, zone);
}

STDMETHODIMP CZoneManager::DestroyZoneEnumerator(DWORD enumerator)
{
    return m_wine.Call(&Manager::DestroyZoneEnumerator, "IInternetZoneManager::DestroyZoneEnumerator", enumerator);
}

STDMETHODIMP CZoneManager::CopyTemplatePoliciesToZone(DWORD from, DWORD zone, DWORD reserved)
{
    return m_wine.Call(&Manager::CopyTemplatePoliciesToZone, "IInternetZoneManager::CopyTemplatePoliciesToZone", from,
                       zone, reserved);
}

} // namespace zones
