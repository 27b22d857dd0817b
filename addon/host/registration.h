// Registering the module as the browser's toolbar band, and removing it again.
#pragma once

#include <windows.h>

#include <string>

// Writes the class entries (ProgIDs, CLSID key with InprocServer32 = modulePath, the
// browser's toolbar value). Keys the module owns are replaced whole; on failure whatever
// was written is removed again and the registry's error is returned.
HRESULT RegisterBandClass(const std::string& modulePath);
// Removes the class keys RegisterBandClass wrote; shared keys such as CLSID stay, and so
// does the browser's toolbar value. S_OK when nothing is left, also when nothing was there.
HRESULT UnregisterBandClass();

// Whether registration writes the class, finds it written by an administrator, or refuses:
// a user who may not write machine-wide settings registers nothing, and on a machine no
// administrator prepared (the browser's toolbar value for the band is missing or empty) is
// refused.
enum class RegistrationPlan { Register, AlreadyRegistered, Refuse };
RegistrationPlan DecideRegistration(bool mayWriteMachineSettings, bool administratorRegistered) noexcept;

// The module's DllRegisterServer and DllUnregisterServer.
HRESULT RegisterServer();
HRESULT UnregisterServer();
