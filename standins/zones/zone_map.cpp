#include "zone_map.h"

#include "zones_config.h"

#include "winlib/handles.h"

namespace zones {

namespace {

std::string DomainPath(const std::string& domain)
{
    return std::string(kDomainsKey) + "\\" + domain;
}

std::string PatternPath(const ZonePattern& pattern)
{
    const std::string path = DomainPath(pattern.domain);
    return pattern.subdomain.empty() ? path : path + "\\" + pattern.subdomain;
}

// The key's sub-key names and (DWORD) values; whatever else lies there is not a mapping.
std::vector<std::string> SubkeyNames(HKEY key)
{
    std::vector<std::string> names;
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD length = sizeof name;
        const LONG error = ::RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (error == ERROR_MORE_DATA)
            continue;
        if (error != ERROR_SUCCESS)
            return names;
        names.emplace_back(name, length);
    }
}

std::vector<std::string> ValuesMappedTo(HKEY key, DWORD zone)
{
    std::vector<std::string> names;
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD length = sizeof name;
        DWORD type = 0, value = 0, size = sizeof value;
        const LONG error =
            ::RegEnumValueA(key, index, name, &length, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
        if (error == ERROR_MORE_DATA)
            continue;
        if (error != ERROR_SUCCESS)
            return names;
        if (type == REG_DWORD && size == sizeof value && value == zone)
            names.emplace_back(name, length);
    }
}

bool IsEmptyKey(HKEY root, const std::string& path)
{
    winlib::RegKey key;
    if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return false;
    DWORD subkeys = 0, values = 0;
    return ::RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                              nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
           subkeys == 0 && values == 0;
}

void DeleteIfEmpty(const std::string& path)
{
    if (IsEmptyKey(HKEY_CURRENT_USER, path))
        ::RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
}

} // namespace

HRESULT AddZoneMapping(DWORD zone, const ZonePattern& pattern)
{
    winlib::RegKey key;
    LONG error = ::RegCreateKeyExA(HKEY_CURRENT_USER, PatternPath(pattern).c_str(), 0, nullptr, 0,
                                   KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, key.put(), nullptr);
    if (error != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(error);
    if (::RegQueryValueExA(key.get(), pattern.scheme.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(ERROR_FILE_EXISTS);
    error = ::RegSetValueExA(key.get(), pattern.scheme.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&zone),
                             sizeof zone);
    return HRESULT_FROM_WIN32(error);
}

HRESULT RemoveZoneMapping(DWORD zone, const ZonePattern& pattern)
{
    const std::string path = PatternPath(pattern);
    {
        winlib::RegKey key;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE, key.put()) !=
            ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        DWORD type = 0, value = 0, size = sizeof value;
        if (::RegQueryValueExA(key.get(), pattern.scheme.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                               &size) != ERROR_SUCCESS ||
            type != REG_DWORD || size != sizeof value || value != zone)
            return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        const LONG error = ::RegDeleteValueA(key.get(), pattern.scheme.c_str());
        if (error != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(error);
    }
    DeleteIfEmpty(path);
    if (!pattern.subdomain.empty())
        DeleteIfEmpty(DomainPath(pattern.domain));
    return S_OK;
}

std::vector<std::string> ZoneMappings(DWORD zone)
{
    std::vector<std::string> patterns;
    winlib::RegKey domains;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kDomainsKey, 0, KEY_READ, domains.put()) != ERROR_SUCCESS)
        return patterns;
    for (const std::string& domain : SubkeyNames(domains.get())) {
        winlib::RegKey domainKey;
        if (::RegOpenKeyExA(domains.get(), domain.c_str(), 0, KEY_READ, domainKey.put()) != ERROR_SUCCESS)
            continue;
        for (const std::string& scheme : ValuesMappedTo(domainKey.get(), zone))
            patterns.push_back(FormatZonePattern({scheme, domain, std::string()}));
        for (const std::string& subdomain : SubkeyNames(domainKey.get())) {
            winlib::RegKey subKey;
            if (::RegOpenKeyExA(domainKey.get(), subdomain.c_str(), 0, KEY_READ, subKey.put()) != ERROR_SUCCESS)
                continue;
            for (const std::string& scheme : ValuesMappedTo(subKey.get(), zone))
                patterns.push_back(FormatZonePattern({scheme, domain, subdomain}));
        }
    }
    return patterns;
}

} // namespace zones
