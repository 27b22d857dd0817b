// The real Adwarden.dll: its class object, its lock count and what registration writes
// into and removes from the registry of the Wine prefix.
#include "foundation/names.h"
#include "foundation/settings.h"
#include "host/band_class.h"
#include "winlib/com_ptr.h"
#include "winlib/handles.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>

namespace {

// Built beside the tests: BUILD/x64/tests/host/host_tests.exe and BUILD/x64/addon/Adwarden.dll.
std::string AdwardenDllPath()
{
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path(self);
    path.resize(path.find_last_of('\\') + 1);
    return path + "..\\..\\addon\\Adwarden.dll";
}

class AdwardenDll {
public:
    AdwardenDll() : m_module(::LoadLibraryA(AdwardenDllPath().c_str())) {}
    explicit operator bool() const { return static_cast<bool>(m_module); }
    std::string Path() const
    {
        char path[MAX_PATH] = {};
        ::GetModuleFileNameA(m_module.get(), path, MAX_PATH);
        return path;
    }
    template <typename Function>
    Function* Export(const char* name) const
    {
        return reinterpret_cast<Function*>(::GetProcAddress(m_module.get(), name));
    }

private:
    winlib::Library m_module;
};

using GetClassObjectFn = HRESULT STDAPICALLTYPE(REFCLSID, REFIID, void**);
using NoArgumentFn = HRESULT STDAPICALLTYPE();

std::string ReadString(HKEY root, const std::string& key, const char* name)
{
    return ReadRegString(root, key.c_str(), name, nullptr);
}

bool KeyExists(HKEY root, const std::string& key)
{
    winlib::RegKey handle;
    return ::RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, handle.put()) == ERROR_SUCCESS;
}

const std::string kClsidKey = std::string("CLSID\\") + kAdwardenBandClsid;
const char kToolbarKey[] = "SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar";
const char kHelperKey[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects\\"
    "{8C00D355-0753-4116-8478-30511DBD58AF}";

class ModuleTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        DeleteRegTree(HKEY_CURRENT_USER, names::kSettingsKey);
        ASSERT_TRUE(dll) << AdwardenDllPath() << " error " << ::GetLastError();
        getClassObject = dll.Export<GetClassObjectFn>("DllGetClassObject");
        canUnloadNow = dll.Export<NoArgumentFn>("DllCanUnloadNow");
        registerServer = dll.Export<NoArgumentFn>("DllRegisterServer");
        unregisterServer = dll.Export<NoArgumentFn>("DllUnregisterServer");
        ASSERT_TRUE(getClassObject && canUnloadNow && registerServer && unregisterServer);
    }
    void TearDown() override
    {
        DeleteRegTree(HKEY_CURRENT_USER, names::kSettingsKey);
        ::CoUninitialize();
    }

    AdwardenDll dll;
    GetClassObjectFn* getClassObject = nullptr;
    NoArgumentFn* canUnloadNow = nullptr;
    NoArgumentFn* registerServer = nullptr;
    NoArgumentFn* unregisterServer = nullptr;
};

TEST_F(ModuleTest, ServesTheBandClassOnly)
{
    static const CLSID kOther = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(getClassObject(kOther, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);

    winlib::ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(CLSID_AdwardenBand, IID_IClassFactory, factory.put_void()), S_OK);
    winlib::ComPtr<IUnknown> outer;
    factory->QueryInterface(IID_IUnknown, outer.put_void());
    EXPECT_EQ(factory->CreateInstance(outer.get(), IID_IUnknown, &object), CLASS_E_NOAGGREGATION);

    winlib::ComPtr<IUnknown> band;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, band.put_void()), S_OK);
    const struct {
        const IID* iid;
        bool answered;
    } interfaces[] = {{&IID_IObjectWithSite, true}, {&IID_IInputObject, true}, {&IID_IDeskBand, true},
                      {&IID_IDockingWindow, true},  {&IID_IOleWindow, true},   {&IID_IDispatch, false},
                      {&IID_IPersist, false}};
    for (const auto& i : interfaces) {
        winlib::ComPtr<IUnknown> answer;
        EXPECT_EQ(SUCCEEDED(band->QueryInterface(*i.iid, answer.put_void())), i.answered);
        EXPECT_EQ(static_cast<bool>(answer), i.answered);
    }
}

TEST_F(ModuleTest, CanUnloadOnlyAfterTheLastObjectAndLockAreGone)
{
    EXPECT_EQ(canUnloadNow(), S_OK);
    winlib::ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(CLSID_AdwardenBand, IID_IClassFactory, factory.put_void()), S_OK);
    EXPECT_EQ(canUnloadNow(), S_FALSE);

    winlib::ComPtr<IDeskBand> band;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDeskBand, band.put_void()), S_OK);
    ASSERT_EQ(factory->LockServer(TRUE), S_OK);
    factory.reset();
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    band.reset();
    EXPECT_EQ(canUnloadNow(), S_FALSE) << "the server lock still holds";

    ASSERT_EQ(getClassObject(CLSID_AdwardenBand, IID_IClassFactory, factory.put_void()), S_OK);
    factory->LockServer(FALSE);
    factory.reset();
    EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST_F(ModuleTest, RegistrationWritesTheClassAndToolbarEntriesAndUnregistrationRemovesThem)
{
    // What an earlier installation left: a stale subkey in the class key, a helper object
    // key, another band's toolbar value and an upgrade mark.
    WriteRegString(HKEY_CLASSES_ROOT, (kClsidKey + "\\Stale").c_str(), nullptr, "old");
    WriteRegString(HKEY_LOCAL_MACHINE, kHelperKey, nullptr, "helper");
    WriteRegString(HKEY_LOCAL_MACHINE, kToolbarKey, "{00000000-0000-0000-0000-000000000001}", "Other band");
    WriteSetting(setting::UpgradeInProgress, 3);

    ASSERT_EQ(registerServer(), S_OK);

    const struct {
        HKEY root;
        std::string key;
        const char* name;
        std::string value;
    } entries[] = {
        {HKEY_CLASSES_ROOT, "Adwarden.AdwardenBand.1", nullptr, "AdwardenBand"},
        {HKEY_CLASSES_ROOT, "Adwarden.AdwardenBand.1\\CLSID", nullptr, kAdwardenBandClsid},
        {HKEY_CLASSES_ROOT, "Adwarden.AdwardenBand", nullptr, "AdwardenBand"},
        {HKEY_CLASSES_ROOT, "Adwarden.AdwardenBand\\CLSID", nullptr, kAdwardenBandClsid},
        {HKEY_CLASSES_ROOT, "Adwarden.AdwardenBand\\CurVer", nullptr, "Adwarden.AdwardenBand.1"},
        {HKEY_CLASSES_ROOT, kClsidKey, nullptr, "AdWarden"},
        {HKEY_CLASSES_ROOT, kClsidKey + "\\ProgID", nullptr, "Adwarden.AdwardenBand.1"},
        {HKEY_CLASSES_ROOT, kClsidKey + "\\VersionIndependentProgID", nullptr, "Adwarden.AdwardenBand"},
        {HKEY_CLASSES_ROOT, kClsidKey + "\\InprocServer32", nullptr, dll.Path()},
        {HKEY_CLASSES_ROOT, kClsidKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {HKEY_LOCAL_MACHINE, kToolbarKey, kAdwardenBandClsid, "AdWarden"},
    };
    for (const auto& e : entries)
        EXPECT_EQ(ReadString(e.root, e.key, e.name), e.value) << e.key << " " << (e.name ? e.name : "(default)");
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClsidKey + "\\Stale"));
    EXPECT_EQ(ReadRegDword(HKEY_CURRENT_USER, names::kSettingsKey, "UpgradeInProgress", 0xFFFF), 0xFFFFu)
        << "the upgrade mark is deleted";

    // Registering again over a registration changes nothing.
    ASSERT_EQ(registerServer(), S_OK);
    EXPECT_EQ(ReadString(HKEY_CLASSES_ROOT, kClsidKey + "\\InprocServer32", nullptr), dll.Path());

    ASSERT_EQ(unregisterServer(), S_OK);
    for (const char* key : {"Adwarden.AdwardenBand.1", "Adwarden.AdwardenBand"})
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, key)) << key;
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClsidKey));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, "CLSID"));
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, kToolbarKey, kAdwardenBandClsid), "");
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, kToolbarKey, "{00000000-0000-0000-0000-000000000001}"), "Other band");
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kHelperKey));

    // Nothing left to remove is no failure.
    EXPECT_EQ(unregisterServer(), S_OK);

    // The other band's value was the test's own.
    winlib::RegKey toolbar;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kToolbarKey, 0, KEY_SET_VALUE, toolbar.put()), ERROR_SUCCESS);
    ::RegDeleteValueA(toolbar.get(), "{00000000-0000-0000-0000-000000000001}");
}

} // namespace
