/*
 * Opens the typed-address key, counts its values and deletes them by name. A missing key counts as
 * success, any other failure to open or query it as failure.
 */
#include "privacy/typed_addresses.h"

#include "winlib/handles.h"

#include <windows.h>

namespace {

constexpr char kTypedAddressesKey[] = "Software\\Microsoft\\Internet Explorer\\TypedURLs";

} // namespace

bool ClearTypedAddresses()
{
    winlib::RegKey key;
    const LONG opened = ::RegOpenKeyExA(HKEY_CURRENT_USER, kTypedAddressesKey, 0,
                                        KEY_QUERY_VALUE | KEY_SET_VALUE, key.put());
    if (opened == ERROR_FILE_NOT_FOUND)
        return true;
    if (opened != ERROR_SUCCESS)
        return false;
    DWORD count = 0;
    if (::RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                           nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    bool cleared = true;
    // From the last index down, so that a deletion never moves a value not yet seen.
    for (DWORD index = count; index-- > 0;) {
        // A value name has at most 16,383 characters, so this holds one with its terminator.
        char name[16384];
        // Set again on each pass, since the call overwrites it with the length found.
        DWORD nameLength = sizeof(name);
        if (::RegEnumValueA(key.get(), index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            continue;
        // An empty name is the key's default value, which is left alone. A refused deletion is
        // remembered and the loop goes on.
        if (nameLength != 0 && ::RegDeleteValueA(key.get(), name) != ERROR_SUCCESS)
            cleared = false;
    }
    return cleared;
}
