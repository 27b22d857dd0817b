// The per-zone keys under Internet Settings\Zones: whether a zone exists, its attribute
// flags, and its URL action policies (DWORD values named by the action in hexadecimal).
#pragma once

#include <windows.h>

#include <string>

namespace zones {

// "Software\...\Internet Settings\Zones\<zone>".
std::string ZoneKeyPath(DWORD zone);

// The zone is defined for this user (HKCU) or the machine (HKLM).
bool ZoneExists(DWORD zone);

// The zone's "Flags" as the browser reads them: HKCU, else HKLM, else 0.
DWORD ZoneFlags(DWORD zone);

// Writes the policy of `action` into `root`'s key of the zone.
HRESULT WriteZoneActionPolicy(HKEY root, DWORD zone, DWORD action, DWORD policy);

} // namespace zones
