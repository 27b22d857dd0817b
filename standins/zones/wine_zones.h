// Wine's own zone objects, taken straight from urlmon.dll's class factory: the class
// registration points at the stand-in, so CoCreateInstance would only find ourselves.
#pragma once

#include <windows.h>

namespace zones {

// Creates Wine's object of `clsid` (CLSID_InternetSecurityManager or
// CLSID_InternetZoneManager) and asks it for `iid`.
HRESULT CreateWineObject(REFCLSID clsid, REFIID iid, void** ppv) noexcept;

} // namespace zones
