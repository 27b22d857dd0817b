/*
 * Reads and writes one action policy of the Internet zone for the current user. Reading goes to
 * the registry and falls back to the caller's default, while writing goes through the zone manager
 * COM object, so the calling thread needs COM initialised.
 */
#include "levels/zone_policies.h"

#include "foundation/names.h"
#include "foundation/utilities.h"
#include "winlib/com_ptr.h"
#include "winlib/handles.h"

#include <urlmon.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD kInternetZone = 3; // URLZONE_INTERNET

// Upper-case hexadecimal without prefix or padding: 0x1A10 gives "1A10". A DWORD has at most eight
// digits, so the buffer holds it with its terminator.
std::string ActionName(DWORD action)
{
    char name[16];
    std::snprintf(name, sizeof name, "%lX", static_cast<unsigned long>(action));
    return name;
}

} // namespace

DWORD ReadInternetZonePolicy(DWORD action, DWORD defaultValue)
{
    const std::string path = std::string(names::kZonesKey) + std::to_string(kInternetZone);
    winlib::RegKey key;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_QUERY_VALUE,
                          nullptr, key.put(), nullptr) != ERROR_SUCCESS) {
        ShowWarningBox(::GetActiveWindow(), names::kRegCreateFailed);
        return defaultValue;
    }
    DWORD type = 0, value = 0, size = sizeof value;
    // The type and size are checked as well, since a string or a shorter value could also be read
    // into these four bytes.
    if (::RegQueryValueExA(key.get(), ActionName(action).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                           &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return defaultValue;
    return value;
}

bool WriteInternetZonePolicy(DWORD action, DWORD policy)
{
    winlib::ComPtr<IInternetZoneManager> manager;
    if (FAILED(::CoCreateInstance(CLSID_InternetZoneManager, nullptr, CLSCTX_INPROC_SERVER, IID_IInternetZoneManager,
                                  manager.put_void())) ||
        !manager)
        return false;
    return SUCCEEDED(manager->SetZoneActionPolicy(kInternetZone, action, reinterpret_cast<BYTE*>(&policy),
                                                  sizeof policy, URLZONEREG_HKCU));
}
