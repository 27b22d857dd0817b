#include "security_manager.h"

#include "string_enum.h"
#include "zone_keys.h"
#include "zone_map.h"
#include "zones_config.h"

#include "winlib/hresult_guard.h"

#include <string>
#include <vector>

namespace zones {

namespace {

using Manager = IInternetSecurityManager;

// The pattern as the registry keeps it; nothing when it is not plain ANSI text.
bool Narrow(LPCWSTR wide, std::string& narrow)
{
    const int length = ::WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return false;
    narrow.assign(static_cast<std::size_t>(length), '\0');
    BOOL lossy = FALSE;
    if (::WideCharToMultiByte(CP_ACP, 0, wide, -1, &narrow[0], length, nullptr, &lossy) != length || lossy)
        return false;
    narrow.pop_back();
    return true;
}

std::wstring Widen(const std::string& narrow)
{
    const int length = ::MultiByteToWideChar(CP_ACP, 0, narrow.c_str(), -1, nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, narrow.c_str(), -1, &wide[0], length);
    wide.pop_back();
    return wide;
}

} // namespace

CSecurityManager::CSecurityManager() : m_wine(CLSID_InternetSecurityManager, IID_IInternetSecurityManager) {}

const winlib::InterfaceTable& CSecurityManager::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CSecurityManager, IInternetSecurityManager>(IID_IInternetSecurityManager),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

STDMETHODIMP CSecurityManager::SetSecuritySite(IInternetSecurityMgrSite* site)
{
    return m_wine.Call(&Manager::SetSecuritySite, "IInternetSecurityManager::SetSecuritySite", site);
}

STDMETHODIMP CSecurityManager::GetSecuritySite(IInternetSecurityMgrSite** site)
{
    return m_wine.Call(&Manager::GetSecuritySite, "IInternetSecurityManager::GetSecuritySite", site);
}

STDMETHODIMP CSecurityManager::MapUrlToZone(LPCWSTR url, DWORD* zone, DWORD flags)
{
    return m_wine.Call(&Manager::MapUrlToZone, "IInternetSecurityManager::MapUrlToZone", url, zone, flags);
}

STDMETHODIMP CSecurityManager::GetSecurityId(LPCWSTR url, BYTE* id, DWORD* idSize, DWORD_PTR reserved)
{
    return m_wine.Call(&Manager::GetSecurityId, "IInternetSecurityManager::GetSecurityId", url, id, idSize, reserved);
}

STDMETHODIMP CSecurityManager::ProcessUrlAction(LPCWSTR url, DWORD action, BYTE* policy, DWORD policySize,
                                                BYTE* context, DWORD contextSize, DWORD flags, DWORD reserved)
{
    return m_wine.Call(&Manager::ProcessUrlAction, "IInternetSecurityManager::ProcessUrlAction", url, action, policy,
                       policySize, context, contextSize, flags, reserved);
}

STDMETHODIMP CSecurityManager::QueryCustomPolicy(LPCWSTR url, REFGUID key, BYTE** policy, DWORD* policySize,
                                                 BYTE* context, DWORD contextSize, DWORD reserved)
{
    return m_wine.Call(&Manager::QueryCustomPolicy, "IInternetSecurityManager::QueryCustomPolicy", url, key, policy,
                       policySize, context, contextSize, reserved);
}

STDMETHODIMP CSecurityManager::SetZoneMapping(DWORD zone, LPCWSTR pattern, DWORD flags)
{
    return winlib::CatchAsHresult([&]() -> HRESULT {
        if (!pattern)
            return E_INVALIDARG;
        if (flags != SZM_CREATE && flags != SZM_DELETE)
            return E_INVALIDARG;
        if (!ZoneExists(zone))
            return E_INVALIDARG;
        std::string text;
        if (!Narrow(pattern, text))
            return E_INVALIDARG;
        const std::optional<ZonePattern> parsed = ParseZonePattern(text);
        if (!parsed)
            return E_INVALIDARG;
        if (flags == SZM_DELETE)
            return RemoveZoneMapping(zone, *parsed);
        // A zone that requires server verification takes secure sites only.
        if ((ZoneFlags(zone) & kRequireVerification) && parsed->scheme != "https")
            return E_ACCESSDENIED;
        return AddZoneMapping(zone, *parsed);
    });
}

STDMETHODIMP CSecurityManager::GetZoneMappings(DWORD zone, IEnumString** patterns, DWORD flags)
{
    if (!patterns)
        return E_POINTER;
    *patterns = nullptr;
    return winlib::CatchAsHresult([&]() -> HRESULT {
        if (flags != 0 || !ZoneExists(zone))
            return E_INVALIDARG;
        std::vector<std::wstring> wide;
        for (const std::string& pattern : ZoneMappings(zone))
            wide.push_back(Widen(pattern));
        winlib::ComPtr<CStringEnum> list = winlib::MakeComObject<CStringEnum>(std::move(wide));
        if (!list)
            return E_OUTOFMEMORY;
        *patterns = list.detach();
        return S_OK;
    });
}

} // namespace zones
