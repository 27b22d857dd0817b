// The zone mappings of the current user, kept where the browser keeps them
// (HKCU ZoneMap\Domains, see zone_pattern.h), so that Wine's MapUrlToZone reads them.
#pragma once

#include "zone_pattern.h"

#include <windows.h>

#include <string>
#include <vector>

namespace zones {

// Maps the pattern to the zone. HRESULT_FROM_WIN32(ERROR_FILE_EXISTS) when the pattern
// is mapped already (to whichever zone).
HRESULT AddZoneMapping(DWORD zone, const ZonePattern& pattern);

// Takes the pattern's mapping to this zone away, with the keys it leaves empty.
// HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) when the pattern is not mapped to the zone.
HRESULT RemoveZoneMapping(DWORD zone, const ZonePattern& pattern);

// The patterns mapped to the zone, in the registry's order.
std::vector<std::string> ZoneMappings(DWORD zone);

} // namespace zones
