// The COM exports of the recording band: one class, registered as a browser toolbar.
#include "band_log.h"
#include "recording_band.h"

#include "winlib/class_factory.h"
#include "winlib/handles.h"

#include <olectl.h>
#include <shlwapi.h>

namespace {

// Kept so that registration can look up this DLL's own path; a null module would yield the path of
// the host program.
HINSTANCE g_module = nullptr;
// Must stay the text form of CLSID_RecordingBand, or the registered class would not be the one
// DllGetClassObject hands out.
const char* const kClsid = "{6A1F2C3E-5B7D-4E21-9C0A-3D8E4F5A6B71}";
const char* const kToolbarKey = "SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar";

// A null name writes the key's default value. The size counts the terminating zero, as REG_SZ data
// requires: "Apartment" has 9 characters and is stored as 10 bytes.
bool SetString(HKEY root, const std::string& key, const char* name, const std::string& value)
{
    winlib::RegKey handle;
    if (::RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, handle.put(), nullptr) != ERROR_SUCCESS)
        return false;
    return ::RegSetValueExA(handle.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        ::DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** ppv)
{
    return winlib::GetClassObject<recording::CRecordingBand>(recording::CLSID_RecordingBand, clsid, iid, ppv);
}

STDAPI DllCanUnloadNow() { return winlib::CanUnloadNow(); }

// The chain stops at the first failure and leaves earlier entries in place. The toolbar value
// comes last, so a browser listing toolbars finds this CLSID only once its server entries exist.
STDAPI DllRegisterServer()
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(g_module, path, MAX_PATH);
    const std::string key = std::string("CLSID\\") + kClsid;
    const bool done = SetString(HKEY_CLASSES_ROOT, key, nullptr, "Recording band") &&
                      SetString(HKEY_CLASSES_ROOT, key + "\\InprocServer32", nullptr, path) &&
                      SetString(HKEY_CLASSES_ROOT, key + "\\InprocServer32", "ThreadingModel", "Apartment") &&
                      SetString(HKEY_LOCAL_MACHINE, kToolbarKey, kClsid, "");
    return done ? S_OK : SELFREG_E_CLASS;
}

// Absent entries are ignored, so it can be repeated and can also clear a registration that stopped
// halfway.
STDAPI DllUnregisterServer()
{
    winlib::RegKey toolbar;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kToolbarKey, 0, KEY_SET_VALUE, toolbar.put()) == ERROR_SUCCESS)
        ::RegDeleteValueA(toolbar.get(), kClsid);
    ::SHDeleteKeyA(HKEY_CLASSES_ROOT, (std::string("CLSID\\") + kClsid).c_str());
    return S_OK;
}
