// Whether a page or a picture on it comes with cookies, for the page status only: the
// browser itself blocks cookies where the level says so.
#pragma once

#include <windows.h>

#include <string>

// The address has cookies stored for it; script addresses and blank pages never have.
bool HasCookies(const std::string& address);

// The browser's privacy records of the page, asked for through the band's site, name an
// address that has cookies. False when the site offers no records.
bool PrivacyRecordsShowCookies(IUnknown* site);
