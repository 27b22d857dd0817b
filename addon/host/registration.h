// Registering the module as the browser's toolbar band, and removing it again.
#pragma once

#include <windows.h>

#include <string>

// Writes the class entries (ProgIDs, CLSID key with InprocServer32 = modulePath, the
// browser's toolbar value). Keys the module owns are replaced whole; on failure whatever
// was written is removed again and the registry's error is returned.
HRESULT RegisterBandClass(const std::string& modulePath);
// Removes what RegisterBandClass wrote; shared keys such as CLSID stay. S_OK when nothing
// is left, also when nothing was there.
HRESULT UnregisterBandClass();

// The module's DllRegisterServer and DllUnregisterServer.
HRESULT RegisterServer();
HRESULT UnregisterServer();
