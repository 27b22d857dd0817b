/*
 * Clears the https requirement of zone 2 around a change of its site list and restores it
 * afterwards. The first registry edit reports whether the flag was in force, and that answer
 * decides whether a second edit sets it again after SetZoneMapping.
 */
#include "foundation/trusted_zone.h"

#include "foundation/names.h"
#include "foundation/settings.h"
#include "resources/resource.h"
#include "winlib/bstr.h"

#include <windows.h>

#include <string>

namespace {

constexpr char kTrustedZone[] = "2";
constexpr char kZoneFlags[] = "Flags";
constexpr DWORD kRequireServerVerification = 0x4;
// Stands for an absent value, so a stored per-user 0 still counts and hides the machine's flags.
constexpr DWORD kNotStored = 0xFFFFFFFF;

} // namespace

bool SetTrustedZoneServerCheck(bool on)
{
    const std::string key = std::string(names::kZonesKey) + kTrustedZone;
    // The per-user value overrides the machine's; with neither, no flag is set.
    DWORD flags = ReadRegDword(HKEY_CURRENT_USER, key.c_str(), kZoneFlags, kNotStored);
    if (flags == kNotStored)
        flags = ReadRegDword(HKEY_LOCAL_MACHINE, key.c_str(), kZoneFlags, kNotStored);
    if (flags == kNotStored)
        flags = 0;

    const DWORD changed = on ? (flags | kRequireServerVerification) : (flags & ~kRequireServerVerification);
    WriteRegDword(HKEY_CURRENT_USER, key.c_str(), kZoneFlags, changed);
    // Clearing 0x47 writes 0x43 and returns true; clearing 0x43 returns false.
    return changed != flags;
}

HRESULT ChangeTrustedZoneMapping(IInternetSecurityManager* manager, const std::string& pattern, DWORD flags)
{
    if (!manager)
        return E_POINTER;
    // Converted before the flag is touched, so an early return leaves the zone as it was.
    const winlib::Bstr wide(pattern);
    if (!wide)
        return E_OUTOFMEMORY;
    const bool flagWasSet = SetTrustedZoneServerCheck(false);
    const HRESULT hr = manager->SetZoneMapping(URLZONE_TRUSTED, wide.get(), flags);
    if (flagWasSet)
        SetTrustedZoneServerCheck(true);
    return hr;
}

UINT TrustedZoneFailureText(HRESULT hr) noexcept
{
    return hr == HRESULT_FROM_WIN32(ERROR_FILE_EXISTS) ? IDS_ALREADY_TRUSTED : IDS_CANNOT_TRUST;
}
