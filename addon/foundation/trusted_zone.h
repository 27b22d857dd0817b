// The Trusted sites zone as the add-on changes it: whether every site of it must be
// verified by https, and its list of sites, changed through the browser's security manager.
#pragma once

#include <windows.h>
#include <urlmon.h>

#include <string>

// Sets (on) or clears the "require server verification" flag of the Trusted sites zone
// for the current user. True when the stored value differs from the one in force before.
bool SetTrustedZoneServerCheck(bool on);

// SetZoneMapping(Trusted sites, pattern, SZM_CREATE or SZM_DELETE) with the zone's
// "require server verification" flag lifted meanwhile, so that a plain web address can be
// added too; the flag is put back whatever the manager answers. A missing manager or a
// pattern that cannot be converted is a failure.
HRESULT ChangeTrustedZoneMapping(IInternetSecurityManager* manager, const std::string& pattern, DWORD flags);

// The string telling the user why a change of the zone failed: already there, or not taken.
UINT TrustedZoneFailureText(HRESULT hr) noexcept;
