#include "privacy/cookie_exceptions.h"

#include "popup/decision/popup_category.h"
#include "popup/lists/site_lists.h"
#include "winlib/handles.h"

#include <wininet.h>

namespace {

bool InTrustedZone(IInternetSecurityManager* zones, const std::string& address)
{
    const int length = ::MultiByteToWideChar(CP_ACP, 0, address.c_str(), -1, nullptr, 0);
    if (length <= 0)
        return false;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, address.c_str(), -1, wide.data(), length);
    DWORD zone = URLZONE_INVALID;
    return SUCCEEDED(zones->MapUrlToZone(wide.c_str(), &zone, 0)) && zone == URLZONE_TRUSTED;
}

bool SiteIsTrusted(IInternetSecurityManager* zones, const std::string& site)
{
    // The Trusted sites zone holds sites as the user types them, with "www." before the
    // domain the cookie file names.
    return InTrustedZone(zones, "http://www." + site) || InTrustedZone(zones, "https://www." + site);
}

bool BrowserAcceptsCookiesOf(const std::string& site)
{
    using DecisionFunction = BOOL(WINAPI*)(LPCSTR, unsigned long*);
    // Looked up rather than linked: browsers before version 6 have no per-site decisions.
    const winlib::Library wininet(::LoadLibraryA("WININET.DLL"));
    if (!wininet)
        return false;
    const auto decide = reinterpret_cast<DecisionFunction>(
        reinterpret_cast<void*>(::GetProcAddress(wininet.get(), "InternetGetPerSiteCookieDecisionA")));
    unsigned long decision = 0;
    return decide && decide(site.c_str(), &decision) && decision == COOKIE_STATE_ACCEPT;
}

} // namespace

CookieException TestCookieException(const std::string& site, DWORD exceptions,
                                    IInternetSecurityManager* zones)
{
    if ((exceptions & kKeepTrustedSiteCookies) && zones && SiteIsTrusted(zones, site))
        return CookieException::Trusted;
    if ((exceptions & kKeepBrowserAcceptedCookies) && BrowserAcceptsCookiesOf(site))
        return CookieException::BrowserAccepted;
    if (IsOnSiteList(SiteListKind::Block, site, kCategoryCookieException))
        return CookieException::Listed;
    return CookieException::None;
}
