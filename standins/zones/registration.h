// Puts the stand-in in place of Wine's zone classes and takes it away again.
//
// Wine's COM reads class registrations from HKLM\Software\Classes only: a per-user
// registration (HKCU\Software\Classes\CLSID, InprocServer32 or TreatAs) is never
// consulted. So the stand-in registers its own two classes there and marks Wine's
// classes "TreatAs" them, which leaves Wine's own registration untouched and is undone by
// deleting the two marks.
#pragma once

#include <windows.h>

#include <string>

namespace zones {

HRESULT RegisterStandIn(const std::string& modulePath);
HRESULT UnregisterStandIn();

} // namespace zones
