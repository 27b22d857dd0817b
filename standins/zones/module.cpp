// The COM exports of the zones stand-in: its two classes, and their registration over
// Wine's (see registration.h).
#include "registration.h"
#include "security_manager.h"
#include "zone_manager.h"
#include "zones_config.h"

#include "winlib/class_factory.h"

#include <olectl.h>

namespace {

HINSTANCE g_module = nullptr;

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
    if (IsEqualCLSID(clsid, zones::kZoneManagerClsid))
        return winlib::GetClassObject<zones::CZoneManager>(zones::kZoneManagerClsid, clsid, iid, ppv);
    return winlib::GetClassObject<zones::CSecurityManager>(zones::kSecurityManagerClsid, clsid, iid, ppv);
}

STDAPI DllCanUnloadNow() { return winlib::CanUnloadNow(); }

STDAPI DllRegisterServer()
{
    char path[MAX_PATH] = "";
    const DWORD length = ::GetModuleFileNameA(g_module, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return SELFREG_E_CLASS;
    return zones::RegisterStandIn(path);
}

STDAPI DllUnregisterServer() { return zones::UnregisterStandIn(); }
