// Which cookies the cleanup and the cookie manager leave alone: those of sites on the
// cookie exception list, and by the user's choice (CookieExceptions) those of trusted
// sites and those the browser's own per-site decisions accept.
#pragma once

#include <windows.h>
#include <urlmon.h>

#include <string>

// Bits of the setting CookieExceptions.
inline constexpr DWORD kKeepTrustedSiteCookies = 0x1;
inline constexpr DWORD kKeepBrowserAcceptedCookies = 0x2;

// Why a site's cookies are kept; the first rule that holds decides, in this order.
enum class CookieException {
    None = 0,
    Trusted = 1,          // the site is in the Trusted sites zone
    BrowserAccepted = 2,  // the browser's per-site decision accepts it
    Listed = 3,           // the cookie exception list matches it
};

// zones may be nullptr: the trusted-site rule is then not applied, the others still are.
// The exception list is the process's block list, which must have been made.
CookieException TestCookieException(const std::string& site, DWORD exceptions,
                                    IInternetSecurityManager* zones);
