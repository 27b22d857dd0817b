// The COM exports of the history stand-in. Its class takes the place of Wine's history class
// (see class_registry.h): CoCreateInstance of CLSID_CUrlHistory then gives the stand-in, and
// unregistering gives Wine's object again.
#include "history_config.h"
#include "history_store.h"

#include "class_registry.h"

#include "winlib/class_factory.h"

#include <olectl.h>
#include <shlguid.h>

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** ppv)
{
    return winlib::GetClassObject<history::CHistoryStore>(history::kHistoryStoreClsid, clsid, iid, ppv);
}

STDAPI DllCanUnloadNow() { return winlib::CanUnloadNow(); }

STDAPI DllRegisterServer()
{
    return standins::ClassRegistry::MachineClasses().AddStandIn(CLSID_CUrlHistory, history::kHistoryStoreClsid,
                                                                "History stand-in", "Both")
               ? S_OK
               : SELFREG_E_CLASS;
}

STDAPI DllUnregisterServer()
{
    standins::ClassRegistry::MachineClasses().RemoveStandIn(CLSID_CUrlHistory, history::kHistoryStoreClsid);
    return S_OK;
}
