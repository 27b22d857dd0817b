#include "registration.h"

#include "zones_config.h"

#include "winlib/handles.h"

#include <olectl.h>
#include <shlwapi.h>
#include <urlmon.h>

namespace zones {

namespace {

constexpr char kClasses[] = "Software\\Classes\\CLSID\\";

struct ClassPair {
    const CLSID* wine;
    const CLSID* ours;
    const char* name;
};

const ClassPair kPairs[] = {
    {&CLSID_InternetSecurityManager, &kSecurityManagerClsid, "Zones stand-in: security manager"},
    {&CLSID_InternetZoneManager, &kZoneManagerClsid, "Zones stand-in: zone manager"},
};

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

} // namespace

HRESULT RegisterStandIn(const std::string& modulePath)
{
    for (const ClassPair& pair : kPairs) {
        const std::string ours = kClasses + ClsidText(*pair.ours);
        if (!SetString(ours, nullptr, pair.name) || !SetString(ours + "\\InprocServer32", nullptr, modulePath) ||
            !SetString(ours + "\\InprocServer32", "ThreadingModel", "Both") ||
            !SetString(kClasses + ClsidText(*pair.wine) + "\\TreatAs", nullptr, ClsidText(*pair.ours)))
            return SELFREG_E_CLASS;
    }
    return S_OK;
}

HRESULT UnregisterStandIn()
{
    for (const ClassPair& pair : kPairs) {
        ::SHDeleteKeyA(HKEY_LOCAL_MACHINE, (kClasses + ClsidText(*pair.wine) + "\\TreatAs").c_str());
        ::SHDeleteKeyA(HKEY_LOCAL_MACHINE, (kClasses + ClsidText(*pair.ours)).c_str());
    }
    return S_OK;
}

} // namespace zones
