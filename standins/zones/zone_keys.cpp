#include "zone_keys.h"

#include "zones_config.h"

#include "winlib/handles.h"

#include <cstdio>

namespace zones {

namespace {

bool ReadDword(HKEY root, const std::string& path, const char* name, DWORD& value)
{
    winlib::RegKey key;
    if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return false;
    DWORD type = 0, size = sizeof value;
    DWORD read = 0;
    if (::RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&read), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof read)
        return false;
    value = read;
    return true;
}

bool KeyExists(HKEY root, const std::string& path)
{
    winlib::RegKey key;
    return ::RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, key.put()) == ERROR_SUCCESS;
}

} // namespace

std::string ZoneKeyPath(DWORD zone)
{
    return std::string(kZonesKey) + std::to_string(zone);
}

bool ZoneExists(DWORD zone)
{
    const std::string path = ZoneKeyPath(zone);
    return KeyExists(HKEY_CURRENT_USER, path) || KeyExists(HKEY_LOCAL_MACHINE, path);
}

DWORD ZoneFlags(DWORD zone)
{
    const std::string path = ZoneKeyPath(zone);
    DWORD flags = 0;
    if (!ReadDword(HKEY_CURRENT_USER, path, kZoneFlags, flags))
        ReadDword(HKEY_LOCAL_MACHINE, path, kZoneFlags, flags);
    return flags;
}

HRESULT WriteZoneActionPolicy(HKEY root, DWORD zone, DWORD action, DWORD policy)
{
    winlib::RegKey key;
    LONG error = ::RegCreateKeyExA(root, ZoneKeyPath(zone).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(),
                                   nullptr);
    if (error != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(error);
    char name[16];
    std::snprintf(name, sizeof name, "%lX", static_cast<unsigned long>(action));
    error = ::RegSetValueExA(key.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&policy), sizeof policy);
    return HRESULT_FROM_WIN32(error);
}

} // namespace zones
