// The COM exports of the history stand-in. Wine's COM reads class registrations from the
// machine's classes only (HKLM "Software\Classes"), so the stand-in registers its class
// there and marks Wine's history class with a TreatAs key naming it: CoCreateInstance of
// CLSID_CUrlHistory then gives the stand-in, and unregistering gives Wine's object again.
#include "history_config.h"
#include "history_store.h"

#include "winlib/class_factory.h"
#include "winlib/handles.h"

#include <olectl.h>
#include <shlguid.h>
#include <shlwapi.h>

#include <string>

namespace {

HINSTANCE g_module = nullptr;
constexpr char kClasses[] = "Software\\Classes\\CLSID\\";

std::string ClsidText(const CLSID& clsid)
{
    wchar_t wide[40] = L"";
    ::StringFromGUID2(clsid, wide, 40);
    char text[40] = "";
    ::WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

bool SetString(const std::string& path, const char* name, const std::string& value)
{
    winlib::RegKey key;
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(),
                          nullptr) != ERROR_SUCCESS)
        return false;
    return ::RegSetValueExA(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

std::string OurClassKey() { return kClasses + ClsidText(history::kHistoryStoreClsid); }
std::string TreatAsKey() { return kClasses + ClsidText(CLSID_CUrlHistory) + "\\TreatAs"; }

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
    return winlib::GetClassObject<history::CHistoryStore>(history::kHistoryStoreClsid, clsid, iid, ppv);
}

STDAPI DllCanUnloadNow() { return winlib::CanUnloadNow(); }

STDAPI DllRegisterServer()
{
    char path[MAX_PATH] = "";
    const DWORD length = ::GetModuleFileNameA(g_module, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return SELFREG_E_CLASS;
    const std::string server = OurClassKey() + "\\InprocServer32";
    if (!SetString(OurClassKey(), nullptr, "History stand-in") || !SetString(server, nullptr, path) ||
        !SetString(server, "ThreadingModel", "Both") ||
        !SetString(TreatAsKey(), nullptr, ClsidText(history::kHistoryStoreClsid)))
        return SELFREG_E_CLASS;
    return S_OK;
}

STDAPI DllUnregisterServer()
{
    ::SHDeleteKeyA(HKEY_LOCAL_MACHINE, TreatAsKey().c_str());
    ::SHDeleteKeyA(HKEY_LOCAL_MACHINE, OurClassKey().c_str());
    return S_OK;
}
