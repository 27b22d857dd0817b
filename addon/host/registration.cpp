#include "host/registration.h"

#include "foundation/names.h"
#include "foundation/settings.h"
#include "foundation/thread_hooks.h"
#include "foundation/utilities.h"
#include "foundation/window_finding.h"
#include "host/band_class.h"
#include "host/robo_wnd.h"
#include "host/toolbar_placement.h"
#include "host/welcome_page.h"
#include "levels/process_levels.h"
#include "resources/resource.h"
#include "winlib/handles.h"
#include "winlib/window_enum.h"

#include <string>
#include <vector>

namespace {

constexpr char kModulePlaceholder[] = "%MODULE%";
constexpr char kToolbarKey[] = "SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar";
// The helper object that earlier installations registered; only ever removed.
constexpr char kHelperObjectKey[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects\\"
    "{8C00D355-0753-4116-8478-30511DBD58AF}";

constexpr char kRunningCaption[] = "AdWarden is running";
constexpr char kRunningText[] =
    "AdWarden is running.\r\n\r\nClick OK to close any windows in which AdWarden is running.\r\n"
    "This will enable the upgraded AdWarden to take effect\r\nwithout requiring you to restart your "
    "computer.\r\n\r\nClick Cancel if you do not want these windows closed, \r\nand remember to to "
    "restart your computer later for\r\nthe updgraded AdWarden to take effect.";

struct ScriptKey {
    HKEY root;
    const char* path;
};

struct ScriptValue {
    HKEY root;
    const char* key;
    const char* name; // null: the key's default value
    const char* data; // kModulePlaceholder stands for the module's path
};

// Keys that belong to the module alone: replaced on registration, deleted with all their
// subkeys on unregistration. Their parents (CLSID, the browser's keys) are shared and stay.
const ScriptKey kOwnKeys[] = {
    {HKEY_CLASSES_ROOT, "Adwarden.AdwardenBand.1"},
    {HKEY_CLASSES_ROOT, "Adwarden.AdwardenBand"},
    {HKEY_CLASSES_ROOT, "CLSID\\" ADWARDEN_BAND_CLSID_TEXT},
};

const ScriptValue kValues[] = {
    {HKEY_CLASSES_ROOT, "Adwarden.AdwardenBand.1", nullptr, "AdwardenBand"},
    {HKEY_CLASSES_ROOT, "Adwarden.AdwardenBand.1\\CLSID", nullptr, ADWARDEN_BAND_CLSID_TEXT},
    {HKEY_CLASSES_ROOT, "Adwarden.AdwardenBand", nullptr, "AdwardenBand"},
    {HKEY_CLASSES_ROOT, "Adwarden.AdwardenBand\\CLSID", nullptr, ADWARDEN_BAND_CLSID_TEXT},
    {HKEY_CLASSES_ROOT, "Adwarden.AdwardenBand\\CurVer", nullptr, "Adwarden.AdwardenBand.1"},
    {HKEY_CLASSES_ROOT, "CLSID\\" ADWARDEN_BAND_CLSID_TEXT, nullptr, "AdWarden"},
    {HKEY_CLASSES_ROOT, "CLSID\\" ADWARDEN_BAND_CLSID_TEXT "\\ProgID", nullptr, "Adwarden.AdwardenBand.1"},
    {HKEY_CLASSES_ROOT, "CLSID\\" ADWARDEN_BAND_CLSID_TEXT "\\VersionIndependentProgID", nullptr, "Adwarden.AdwardenBand"},
    {HKEY_CLASSES_ROOT, "CLSID\\" ADWARDEN_BAND_CLSID_TEXT "\\InprocServer32", nullptr, kModulePlaceholder},
    {HKEY_CLASSES_ROOT, "CLSID\\" ADWARDEN_BAND_CLSID_TEXT "\\InprocServer32", "ThreadingModel", "Apartment"},
    // The value that makes the browser offer and create the band as a toolbar.
    {HKEY_LOCAL_MACHINE, kToolbarKey, ADWARDEN_BAND_CLSID_TEXT, "AdWarden"},
};

HRESULT WriteValue(const ScriptValue& value, const std::string& modulePath)
{
    winlib::RegKey key;
    LONG status = ::RegCreateKeyExA(value.root, value.key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                                    nullptr, key.put(), nullptr);
    if (status != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(status);
    const std::string data = value.data == kModulePlaceholder ? modulePath : std::string(value.data);
    status = ::RegSetValueExA(key.get(), value.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                              static_cast<DWORD>(data.size() + 1));
    return HRESULT_FROM_WIN32(status);
}

HRESULT DeleteToolbarValue()
{
    winlib::RegKey key;
    LONG status = ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kToolbarKey, 0, KEY_SET_VALUE, key.put());
    if (status == ERROR_SUCCESS)
        status = ::RegDeleteValueA(key.get(), kAdwardenBandClsid);
    return status == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(status);
}

bool ToolbarValueIsSet()
{
    return !ReadRegString(HKEY_LOCAL_MACHINE, kToolbarKey, kAdwardenBandClsid, nullptr).empty();
}

bool KeyExists(const ScriptKey& k)
{
    winlib::RegKey key;
    return ::RegOpenKeyExA(k.root, k.path, 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

// The caller may write machine-wide settings.
bool CanWriteMachineSettings()
{
    winlib::RegKey key;
    return ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, names::kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_ALL_ACCESS, nullptr, key.put(), nullptr) == ERROR_SUCCESS;
}

// Browser windows that run the add-on keep the old module loaded; offer to close them so a
// new one takes effect at once.
void CloseRunningCopies()
{
    std::vector<HWND> running;
    winlib::ForEachTopLevelWindow([&](HWND topLevel) {
        if (FindDescendantByClass(topLevel, names::kToolbarClass))
            running.push_back(topLevel);
        return true;
    });
    if (running.empty())
        return;
    if (::MessageBoxA(nullptr, kRunningText, kRunningCaption, MB_OKCANCEL | MB_ICONEXCLAMATION | MB_SETFOREGROUND) !=
        IDOK)
        return;
    for (const HWND window : running)
        ::PostMessageA(window, WM_CLOSE, 0, 0);
    for (int i = 0; i < 3; ++i)
        PumpAndSleep(500);
}

void GiveBackThreadHooks()
{
    if (CThreadHooks::UsesOfCurrentThread() > 0)
        CThreadHooks::Release();
}

} // namespace

HRESULT RegisterBandClass(const std::string& modulePath)
{
    for (const ScriptKey& key : kOwnKeys) {
        if (!DeleteRegTree(key.root, key.path) && KeyExists(key))
            return E_ACCESSDENIED;
    }
    for (const ScriptValue& value : kValues) {
        const HRESULT hr = WriteValue(value, modulePath);
        if (FAILED(hr)) {
            UnregisterBandClass();
            DeleteToolbarValue();
            return hr;
        }
    }
    return S_OK;
}

HRESULT UnregisterBandClass()
{
    HRESULT result = S_OK;
    for (const ScriptKey& key : kOwnKeys) {
        if (!DeleteRegTree(key.root, key.path) && KeyExists(key))
            result = E_ACCESSDENIED;
    }
    return result;
}

RegistrationPlan DecideRegistration(bool mayWriteMachineSettings, bool administratorRegistered) noexcept
{
    if (mayWriteMachineSettings)
        return RegistrationPlan::Register;
    return administratorRegistered ? RegistrationPlan::AlreadyRegistered : RegistrationPlan::Refuse;
}

HRESULT RegisterServer()
{
    GiveBackThreadHooks();
    CloseRunningCopies();
    const DWORD upgrade = ReadSetting(setting::UpgradeInProgress);

    HRESULT hr = S_OK;
    switch (DecideRegistration(CanWriteMachineSettings(), ToolbarValueIsSet())) {
    case RegistrationPlan::Register: {
        const std::string modulePath = ModuleFilePath();
        hr = modulePath.empty() ? HRESULT_FROM_WIN32(::GetLastError()) : RegisterBandClass(modulePath);
        break;
    }
    case RegistrationPlan::AlreadyRegistered:
        break;
    case RegistrationPlan::Refuse: {
        const std::string text = LoadResourceString(IDS_ADMIN_NOT_PREPARED);
        const std::string caption = LoadResourceString(IDS_PROJNAME);
        ::MessageBoxA(::GetActiveWindow(), text.c_str(), caption.c_str(), MB_ICONHAND);
        hr = E_FAIL;
        break;
    }
    }

    if (SUCCEEDED(hr)) {
        if (upgrade != 2)
            InstallTimeStart(CRoboWnd::kSwitchOn);
        const std::string home = ReadWebSite();
        if (!home.empty()) {
            // On a developer's machine the browser's settings stay as they are.
            if (!ReadSetting(setting::DevMachine))
                ApplyStoredCurrentLevel();
            OpenWelcomePage(home, upgrade);
        }
    }

    if (upgrade != 0)
        DeleteSetting(setting::UpgradeInProgress);
    return hr;
}

HRESULT UnregisterServer()
{
    GiveBackThreadHooks();
    if (ReadSetting(setting::UpgradeInProgress) == 0)
        InstallTimeStart(CRoboWnd::kSwitchOff);
    const HRESULT hr = UnregisterBandClass();
    // An upgrade keeps the user's settings for the version that follows.
    if (ReadSetting(setting::UpgradeInProgress) == 0)
        RestoreOriginalSettings();
    DeleteToolbarValue();
    DeleteRegTree(HKEY_LOCAL_MACHINE, kHelperObjectKey);
    CloseRunningCopies();
    return hr;
}
