// The COM exports of the zones stand-in: its two classes, which take the place of Wine's
// zone classes (see class_registry.h).
#include "security_manager.h"
#include "zone_manager.h"
#include "zones_config.h"

#include "class_registry.h"

#include "winlib/class_factory.h"

#include <olectl.h>
#include <urlmon.h>

namespace {

struct StandInClass {
    const CLSID* wine;
    const CLSID* ours;
    const char* name;
};

const StandInClass kClasses[] = {
    {&CLSID_InternetSecurityManager, &zones::kSecurityManagerClsid, "Zones stand-in: security manager"},
    {&CLSID_InternetZoneManager, &zones::kZoneManagerClsid, "Zones stand-in: zone manager"},
};

} // namespace

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** ppv)
{
    if (IsEqualCLSID(clsid, zones::kZoneManagerClsid))
        return winlib::GetClassObject<zones::CZoneManager>(zones::kZoneManagerClsid, clsid, iid, ppv);
    return winlib::GetClassObject<zones::CSecurityManager>(zones::kSecurityManagerClsid, clsid, iid, ppv);
}

STDAPI DllCanUnloadNow() { return winlib::CanUnloadNow(); }

STDAPI DllRegisterServer()
{
    const standins::ClassRegistry registry = standins::ClassRegistry::MachineClasses();
    for (const StandInClass& standIn : kClasses)
        if (!registry.AddStandIn(*standIn.wine, *standIn.ours, standIn.name, "Both"))
            return SELFREG_E_CLASS;
    return S_OK;
}

STDAPI DllUnregisterServer()
{
    const standins::ClassRegistry registry = standins::ClassRegistry::MachineClasses();
    for (const StandInClass& standIn : kClasses)
        registry.RemoveStandIn(*standIn.wine, *standIn.ours);
    return S_OK;
}
