// What every zones test shares: the stand-in registered in the prefix, the zone keys
// and the stand-in's record of unexpected calls as a test expects to find them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace zones_test {

// A path of the build machine as a Windows program sees it under Wine (drive Z:).
std::string WindowsPath(std::string path);

// The stand-in DLL.
std::string StandInPath();

// Calls the stand-in's DllRegisterServer or DllUnregisterServer.
HRESULT CallStandInExport(const char* name);

// A clean start for one test: no zone mappings of the user, zone 2's flags and the
// policies a test writes back as they were, no recorded unexpected call.
class CZoneKeysReset {
public:
    CZoneKeysReset();
    ~CZoneKeysReset();
    CZoneKeysReset(const CZoneKeysReset&) = delete;
    CZoneKeysReset& operator=(const CZoneKeysReset&) = delete;
};

// Leaves the user's ZoneMap\Domains key there and empty.
void EmptyDomains();

// The methods the stand-in recorded as unexpected, oldest first.
std::vector<std::string> UnexpectedCalls();

// HKCU or HKLM "...\Internet Settings\Zones\<zone>" value, when it is a DWORD.
bool ReadZoneDword(HKEY root, DWORD zone, const char* name, DWORD& value);
void WriteZoneDword(HKEY root, DWORD zone, const char* name, DWORD value);
void DeleteZoneValue(HKEY root, DWORD zone, const char* name);

} // namespace zones_test
