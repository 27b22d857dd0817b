// The COM exports of the Flash stand-in: its one class, registered in the machine's classes
// of the test prefix. (Wine's COM does not look at a class registered for the user alone
// under HKCU "Software\Classes": CoCreateInstance answers REGDB_E_CLASSNOTREG.)
#include "flash_control.h"
#include "flash_ids.h"

#include "winlib/class_factory.h"
#include "winlib/handles.h"

#include <olectl.h>
#include <shlwapi.h>

#include <string>

namespace {

HINSTANCE g_module = nullptr;
constexpr char kClassKey[] = "Software\\Classes\\CLSID\\{D27CDB6E-AE6D-11CF-96B8-444553540000}";

bool SetString(const std::string& path, const char* name, const std::string& value)
{
    winlib::RegKey key;
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(),
                          nullptr) != ERROR_SUCCESS)
        return false;
    return ::RegSetValueExA(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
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
    return winlib::GetClassObject<flash::CFlashControl>(flash::kControlClsid, clsid, iid, ppv);
}

STDAPI DllCanUnloadNow() { return winlib::CanUnloadNow(); }

STDAPI DllRegisterServer()
{
    char path[MAX_PATH] = "";
    const DWORD length = ::GetModuleFileNameA(g_module, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return SELFREG_E_CLASS;
    const std::string server = std::string(kClassKey) + "\\InprocServer32";
    if (!SetString(kClassKey, nullptr, "Flash stand-in") || !SetString(server, nullptr, path) ||
        !SetString(server, "ThreadingModel", "Apartment"))
        return SELFREG_E_CLASS;
    return S_OK;
}

STDAPI DllUnregisterServer()
{
    ::SHDeleteKeyA(HKEY_LOCAL_MACHINE, kClassKey);
    return S_OK;
}
