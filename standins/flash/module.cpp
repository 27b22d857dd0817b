// The COM exports of the Flash stand-in: its one class, registered in the machine's classes
// of the test prefix (see class_registry.h).
#include "flash_control.h"
#include "flash_ids.h"

#include "class_registry.h"

#include "winlib/class_factory.h"

#include <olectl.h>

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** ppv)
{
    return winlib::GetClassObject<flash::CFlashControl>(flash::kControlClsid, clsid, iid, ppv);
}

STDAPI DllCanUnloadNow() { return winlib::CanUnloadNow(); }

STDAPI DllRegisterServer()
{
    return standins::ClassRegistry::MachineClasses().AddServer(flash::kControlClsid, "Flash stand-in", "Apartment")
               ? S_OK
               : SELFREG_E_CLASS;
}

STDAPI DllUnregisterServer()
{
    standins::ClassRegistry::MachineClasses().RemoveServer(flash::kControlClsid);
    return S_OK;
}
