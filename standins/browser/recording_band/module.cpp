// The COM exports of the recording band: one class, registered as a browser toolbar.
#include "recording_band.h"

#include "class_registry.h"
#include "registry_string.h"

#include "winlib/class_factory.h"

#include <olectl.h>
#include <shlwapi.h>

namespace {

const char* const kToolbarKey = "SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar";

} // namespace

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** ppv)
{
    return winlib::GetClassObject<recording::CRecordingBand>(recording::CLSID_RecordingBand, clsid, iid, ppv);
}

STDAPI DllCanUnloadNow() { return winlib::CanUnloadNow(); }

STDAPI DllRegisterServer()
{
    const bool done = standins::ClassRegistry::ClassesRoot().AddServer(recording::CLSID_RecordingBand,
                                                                       "Recording band", "Apartment") &&
                      standins::SetRegistryString(HKEY_LOCAL_MACHINE, kToolbarKey,
                                                  standins::ClsidText(recording::CLSID_RecordingBand).c_str(), "");
    return done ? S_OK : SELFREG_E_CLASS;
}

STDAPI DllUnregisterServer()
{
    ::SHDeleteValueA(HKEY_LOCAL_MACHINE, kToolbarKey, standins::ClsidText(recording::CLSID_RecordingBand).c_str());
    standins::ClassRegistry::ClassesRoot().RemoveServer(recording::CLSID_RecordingBand);
    return S_OK;
}
