// The module's entry point and its four exports.
#include "foundation/thread_hooks.h"
#include "host/band.h"
#include "host/band_class.h"
#include "host/process_objects.h"
#include "host/registration.h"
#include "winlib/callback_guard.h"
#include "winlib/class_factory.h"
#include "winlib/com_module.h"
#include "winlib/hresult_guard.h"

#include <windows.h>

// Nothing thrown here may reach the loader. A copy that cannot make its process-wide
// objects refuses to load (the loader then fails LoadLibrary or the browser's creation of
// the band) rather than run without its log and trace; what it made is taken down first.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        if (!winlib::CatchAllAs(false, CreateProcessObjects)) {
            DestroyProcessObjects();
            return FALSE;
        }
        break;
    case DLL_THREAD_ATTACH:
        // A thread started while bands live in the process may become a browser thread:
        // it gets the hooks that keep the user's last input.
        if (winlib::ComModule::LockCount() != 0)
            winlib::CatchAll([] { CThreadHooks::Acquire(); });
        break;
    case DLL_THREAD_DETACH:
        winlib::CatchAll([] { CThreadHooks::Release(); });
        break;
    case DLL_PROCESS_DETACH:
        DestroyProcessObjects();
        break;
    default:
        break;
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv)
{
    return winlib::GetClassObject<CAdwardenBand>(CLSID_AdwardenBand, rclsid, riid, ppv);
}

STDAPI DllCanUnloadNow()
{
    return winlib::CanUnloadNow();
}

STDAPI DllRegisterServer()
{
    return winlib::CatchAsHresult([] { return RegisterServer(); });
}

STDAPI DllUnregisterServer()
{
    return winlib::CatchAsHresult([] { return UnregisterServer(); });
}
