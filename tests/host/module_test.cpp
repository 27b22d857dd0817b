// The real Adwarden.dll: its class object, its lock count and what registration writes
// into and removes from the registry of the Wine prefix.
#include "module_fixture.h"
#include "support/data_files.h"
#include "support/message_box_answerer.h"
#include "support/toolbar_window.h"
#include "support/window_thread.h"

#include "foundation/names.h"
#include "foundation/settings.h"
#include "foundation/version_query.h"
#include "host/band_class.h"
#include "host/registration.h"
#include "host/welcome_page.h"
#include "winlib/com_ptr.h"
#include "winlib/handles.h"
#include "winlib/window_enum.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace test_module;

TEST_F(ModuleTest, ServesTheBandClassOnly)
{
    static const CLSID kOther = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    // A non-null start value, so that the null check below proves the refusal cleared the pointer.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(getClassObject(kOther, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);

    winlib::ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(CLSID_AdwardenBand, IID_IClassFactory, factory.put_void()), S_OK);
    // Any object can play the outer one, so the factory's own IUnknown serves. IID_IUnknown is the
    // interface COM demands for aggregation, which leaves the outer object as the reason for the
    // refusal.
    winlib::ComPtr<IUnknown> outer;
    factory->QueryInterface(IID_IUnknown, outer.put_void());
    EXPECT_EQ(factory->CreateInstance(outer.get(), IID_IUnknown, &object), CLASS_E_NOAGGREGATION);

    winlib::ComPtr<IUnknown> band;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, band.put_void()), S_OK);
    // The two interfaces at the end that are marked false pin down what the band must refuse.
    const struct {
        const IID* iid;
        bool answered;
    } interfaces[] = {{&IID_IObjectWithSite, true}, {&IID_IInputObject, true}, {&IID_IDeskBand, true},
                      {&IID_IDockingWindow, true},  {&IID_IOleWindow, true},   {&IID_IDispatch, false},
                      {&IID_IPersist, false}};
    for (const auto& i : interfaces) {
        winlib::ComPtr<IUnknown> answer;
        EXPECT_EQ(SUCCEEDED(band->QueryInterface(*i.iid, answer.put_void())), i.answered);
        // A refused query must also leave the pointer null, beside returning a failure.
        EXPECT_EQ(static_cast<bool>(answer), i.answered);
    }
}

// Three things hold the module one after another: the factory, the band and the server lock. Each
// is dropped singly, and the answer may turn to S_OK only after the last.
TEST_F(ModuleTest, CanUnloadOnlyAfterTheLastObjectAndLockAreGone)
{
    EXPECT_EQ(canUnloadNow(), S_OK);
    winlib::ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(CLSID_AdwardenBand, IID_IClassFactory, factory.put_void()), S_OK);
    EXPECT_EQ(canUnloadNow(), S_FALSE);

    winlib::ComPtr<IDeskBand> band;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDeskBand, band.put_void()), S_OK);
    ASSERT_EQ(factory->LockServer(TRUE), S_OK);
    // The factory goes first; the band and the lock still hold the module.
    factory.reset();
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    band.reset();
    EXPECT_EQ(canUnloadNow(), S_FALSE) << "the server lock still holds";

    // The lock count belongs to the module and not to a factory object, so a new factory can
    // release the lock taken through the old one.
    ASSERT_EQ(getClassObject(CLSID_AdwardenBand, IID_IClassFactory, factory.put_void()), S_OK);
    factory->LockServer(FALSE);
    // The factory itself counts as an object, as seen above, so it must be gone before the last
    // question.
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
    // Registration must delete this mark; the check below reads it with a default that differs
    // from 3.
    WriteSetting(setting::UpgradeInProgress, 3);
    WriteSetting(setting::DevMachine, 1); // no welcome page here

    ASSERT_EQ(registerServer(), S_OK);

    // A null name stands for the default value of the key. The paths and names are written out
    // here, so a changed constant in the module would be noticed.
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
    // Shows that registration clears the class key before writing, not just overwriting the values
    // it knows.
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClsidKey + "\\Stale"));
    // 0xFFFF is the default for a missing value, so it tells a deleted mark from one that was set
    // to 0.
    EXPECT_EQ(ReadRegDword(HKEY_CURRENT_USER, names::kSettingsKey, "UpgradeInProgress", 0xFFFF), 0xFFFFu)
        << "the upgrade mark is deleted";

    // Registering again over a registration changes nothing.
    ASSERT_EQ(registerServer(), S_OK);
    EXPECT_EQ(ReadString(HKEY_CLASSES_ROOT, kClsidKey + "\\InprocServer32", nullptr), dll.Path());

    ASSERT_EQ(unregisterServer(), S_OK);
    for (const char* key : {"Adwarden.AdwardenBand.1", "Adwarden.AdwardenBand"})
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, key)) << key;
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kClsidKey));
    // The removal is recursive and must stop at the band's own key: the parent holds the classes
    // of other programs.
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, "CLSID"));
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, kToolbarKey, kAdwardenBandClsid), "");
    // Unregistration takes its own value out of the shared Toolbar key and leaves the key and the
    // other values alone.
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, kToolbarKey, "{00000000-0000-0000-0000-000000000001}"), "Other band");
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kHelperKey));

    // Nothing left to remove is no failure.
    EXPECT_EQ(unregisterServer(), S_OK);

    // The other band's value was the test's own.
    winlib::RegKey toolbar;
    // KEY_SET_VALUE is the right that deleting a value requires.
    ASSERT_EQ(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kToolbarKey, 0, KEY_SET_VALUE, toolbar.put()), ERROR_SUCCESS);
    ::RegDeleteValueA(toolbar.get(), "{00000000-0000-0000-0000-000000000001}");
}


// Removing the add-on gives the browser back the settings found at installation, unless an
// upgrade follows or they are in force already. Flash autoplay stands for them all here: the
// add-on's own flag, which needs no zone manager.
TEST_F(ModuleTest, RemovalGivesBackTheOriginalSettingsUnlessAnUpgradeFollows)
{
    const std::string levels = std::string(names::kSettingsKey) + "\\Levels\\";
    struct Case {
        const char* what;
        DWORD upgrade;
        DWORD current;
        DWORD flashAfter;
    } const cases[] = {
        {"removal", 0, 1, 1},
        {"an upgrade", 1, 1, 0},
        {"the original level current", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteRegTree(HKEY_CURRENT_USER, names::kSettingsKey);
        WriteRegDword(HKEY_CURRENT_USER, (levels + "0").c_str(), "Original", 1);
        WriteRegDword(HKEY_CURRENT_USER, (levels + "0").c_str(), "Settings", 0xA8AAA9AA); // Flash on
        WriteRegString(HKEY_CURRENT_USER, (levels + "1").c_str(), "Name", "Quiet");
        WriteRegDword(HKEY_CURRENT_USER, (levels + "1").c_str(), "Settings", 0xA8AAA8AA); // Flash off
        WriteSetting(setting::CurrentLevel, c.current);
        WriteSetting(setting::FlashEnabled, 0);
        WriteSetting(setting::UpgradeInProgress, c.upgrade);
        WriteSetting(setting::DevMachine, 1);
        ASSERT_EQ(unregisterServer(), S_OK);
        EXPECT_EQ(ReadSetting(setting::FlashEnabled), c.flashAfter);
        EXPECT_EQ(ReadSetting(setting::CurrentLevel), c.current) << "the current level stays";
    }
    // A user who never had levels gets none from the removal. Marked a development machine,
    // the removal starts no browser (the prefix's own would be the one started).
    DeleteRegTree(HKEY_CURRENT_USER, names::kSettingsKey);
    WriteSetting(setting::DevMachine, 1);
    ASSERT_EQ(unregisterServer(), S_OK);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, std::string(names::kSettingsKey) + "\\Levels"));
    EXPECT_EQ(ReadRegDword(HKEY_CURRENT_USER, names::kSettingsKey, "Query", 0xFFFF), 0xFFFFu);
    WriteSetting(setting::DevMachine, 1);
    ASSERT_EQ(registerServer(), S_OK);
}

TEST_F(ModuleTest, RegistrationOpensTheWelcomePageForAnInstallationOrAnUpgrade)
{
    BrowserProgram program;
    const std::string query = "?version=20112&src=cdrom";
    const struct {
        const char* name;
        DWORD upgrade;
        DWORD devMachine;
        const char* page; // null: no browser is started
    } cases[] = {
        // First, so that the later cases give a browser started by it time to show.
        {"development machine", 0, 1, nullptr},
        {"new installation", 0, 0, "installed.html"},
        {"upgrade", 1, 0, "upgraded.html"},
        {"upgrade without toolbar placement", 2, 0, "upgraded.html"},
        {"reinstallation", 3, 0, "installed.html"},
    };
    std::vector<std::string> transcripts;
    for (const auto& c : cases) {
        // The size before the push numbers the files: welcome_0.jsonl for the development machine
        // up to welcome_4.jsonl. Separate files keep a late writer out of the next case's
        // transcript.
        const std::string transcript = TestFolder() + "welcome_" + std::to_string(transcripts.size()) + ".jsonl";
        transcripts.push_back(transcript);
        program.WriteTranscriptTo(transcript);
        DeleteRegTree(HKEY_CURRENT_USER, names::kSettingsKey);
        WriteSetting(setting::UpgradeInProgress, c.upgrade);
        WriteSetting(setting::DevMachine, c.devMachine);
        WriteSetting(setting::DownloadSource, "cdrom");

        ASSERT_EQ(registerServer(), S_OK) << c.name;
        // A mark of 0 is left stored and reads back as 0; marks 1, 2 and 3 are deleted, and the
        // default 0xFFFF appears.
        EXPECT_EQ(ReadRegDword(HKEY_CURRENT_USER, names::kSettingsKey, "UpgradeInProgress", 0xFFFF),
                  c.upgrade == 0 ? 0u : 0xFFFFu)
            << c.name << ": a set upgrade mark is deleted";
        if (c.page) {
            const std::string address = std::string(names::kBuiltInWebSite) + c.page + query;
            // The quotation mark at the end of the searched text makes sure that the address stops
            // there and nothing follows the query.
            EXPECT_TRUE(FileShows(transcript, "started with the address " + address + "\"", std::chrono::seconds(30)))
                << c.name << ": " << test::ReadBytes(transcript);
            // Waits for this as well before closing, so that the search for browser frames does
            // not run too early and miss the window.
            EXPECT_TRUE(FileShows(transcript, "created", std::chrono::seconds(30))) << c.name;
        }
        CloseStartedBrowsers();
    }
    // Asked at the end, not in the first case: a browser wrongly started there has had the time of
    // four more cases to write its transcript.
    EXPECT_FALSE(test::Exists(transcripts[0])) << "no browser on a development machine";
    ASSERT_EQ(unregisterServer(), S_OK);
}

TEST(WelcomePage, AddressAndDecisions)
{
    // Commas and blanks drop out, so "2, 0, 1, 12" closes up to "20112". Dots stay, and the text
    // in brackets after the number does not reach the address.
    EXPECT_EQ(VersionDigits("2, 0, 1, 12"), "20112");
    EXPECT_EQ(VersionDigits("6.0.2800.1106 (xpsp)"), "6.0.2800.1106");
    EXPECT_EQ(VersionDigits(""), "");
    EXPECT_EQ(WelcomeAddress("http://h.example/", 1, "20112", "a\"b"),
              "http://h.example/upgraded.html?version=20112&src=ab")
        << "a quotation mark would end the browser's argument";

    // Write access decides first. Without it, a registration made by an administrator is accepted
    // as it is, and its absence leads to a refusal.
    const struct {
        bool mayWrite;
        bool administratorRegistered;
        RegistrationPlan plan;
    } plans[] = {
        {true, false, RegistrationPlan::Register},
        {true, true, RegistrationPlan::Register},
        {false, true, RegistrationPlan::AlreadyRegistered},
        {false, false, RegistrationPlan::Refuse},
    };
    for (const auto& p : plans)
        EXPECT_EQ(DecideRegistration(p.mayWrite, p.administratorRegistered), p.plan)
            << p.mayWrite << p.administratorRegistered;
}

TEST_F(ModuleTest, TheBrowserProgramHonoursAHiddenStart)
{
    const std::string transcript = TestFolder() + "hidden_start.jsonl";
    ::DeleteFileA(transcript.c_str());
    // A std::string and not a literal, because CreateProcessA takes the command line as a
    // modifiable buffer.
    std::string line = "\"" + BrowserProgramPath() + "\" --transcript \"" + transcript + "\" \"about:blank\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // Without this flag wShowWindow is ignored and the start would not ask for a hidden window.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    // Both handles belong to the caller of CreateProcessA; the wrappers close them even when an
    // ASSERT below ends the test.
    const winlib::KernelHandle processHandle(process.hProcess), threadHandle(process.hThread);
    // Waits until the page is complete, because a window that is merely not shown yet would also
    // pass the visibility check.
    ASSERT_TRUE(FileShows(transcript, "DocumentComplete", std::chrono::seconds(30))) << test::ReadBytes(transcript);
    const std::vector<HWND> frames = OtherBrowserFrames();
    // Exactly one frame, so that frames[0] is surely the browser started here and not one left by
    // another test.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(::IsWindowVisible(frames[0]));
    CloseStartedBrowsers();
}

// Loading the module touches no file: the lists are loaded by the first band, on its
// thread, and the trace opens with its first line. The window hooks load the module into
// programs that are not browsers, for their lifetime: such a copy must not hold the user's
// trace open. A copy of the DLL under another name is loaded afresh, whatever the other
// tests left.
TEST_F(ModuleTest, LoadingReadsNoListTheFirstBandLoadsThem)
{
    const std::string copy = TestFolder() + "AdwardenStartCopy.dll";
    // A copy that cannot be overwritten, for instance because a process still has it loaded, will
    // do as long as the file is there.
    ASSERT_TRUE(::CopyFileA(AdwardenDllPath().c_str(), copy.c_str(), FALSE) || test::Exists(copy));
    // Logging is on before the module is loaded; otherwise a missing trace would prove nothing
    // about loading.
    WriteSetting(setting::Logging, 3);
    test::WriteBytes(test::DataFile("Allow.npp"), "{Other}\ngood.example\n");
    const std::string trace = test::DataFile("awtrace.txt");
    ::DeleteFileA(trace.c_str());

    AdwardenDll fresh(copy);
    ASSERT_TRUE(fresh);
    // "<missing>" is what ReadBytes gives for a file that does not exist, as opposed to an empty
    // one.
    EXPECT_EQ(test::ReadBytes(trace), "<missing>");

    // The copy's own export: the fixture's getClassObject belongs to the module under its usual
    // name, which has separate state.
    auto* const getObject = fresh.Export<GetClassObjectFn>("DllGetClassObject");
    ASSERT_TRUE(getObject);
    winlib::ComPtr<IClassFactory> factory;
    ASSERT_EQ(getObject(CLSID_AdwardenBand, IID_IClassFactory, factory.put_void()), S_OK);
    winlib::ComPtr<IUnknown> band;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, band.put_void()), S_OK);
    const std::string banded = test::ReadBytes(trace);
    // The started line opens the file, ahead of the band's first line.
    EXPECT_EQ(banded.find("Process "), 0u) << banded;
    // If "Init List File" were absent, find would return npos, the largest value, and this
    // comparison would pass; the next check rules that out.
    EXPECT_LT(banded.find(" Logging started\r\n"), banded.find("Init List File")) << banded;
    EXPECT_NE(banded.find("Init List File"), std::string::npos) << banded;
    EXPECT_NE(banded.find(" MONWindow Create\r\n"), std::string::npos) << banded;
    // The objects must go before fresh unloads the code they run in, so they are released
    // explicitly here.
    band.reset();
    factory.reset();
    ::DeleteFileA(test::DataFile("Allow.npp").c_str());
}

// A browser window still running the add-on keeps the old module loaded: registration and
// unregistration offer to close every such window, and close them on OK only.
TEST_F(ModuleTest, RunningCopiesAreClosedOnlyWhenTheUserAgrees)
{
    const char* const running =
        "AdWarden is running.\r\n\r\nClick OK to close any windows in which AdWarden is running.\r\n"
        "This will enable the upgraded AdWarden to take effect\r\nwithout requiring you to restart your "
        "computer.\r\n\r\nClick Cancel if you do not want these windows closed, \r\nand remember to to "
        "restart your computer later for\r\nthe updgraded AdWarden to take effect.";
    // Keeps registration from starting a browser for the welcome page, which is not under test
    // here.
    WriteSetting(setting::DevMachine, 1);
    const struct {
        int answer;
        bool closed;
    } cases[] = {{IDCANCEL, false}, {IDOK, true}};
    for (const auto& c : cases) {
        // The frame lives on a thread of its own, which can handle messages while this thread is
        // inside registerServer. Each case makes a new one, since the case answered with OK loses
        // its window.
        test::WindowThread browser([] { return test::CreateToolbarFrame([](LPARAM) {}); });
        ASSERT_TRUE(::IsWindow(browser.window()));
        // Must be in place before the registration, because the message box blocks registerServer
        // until it is answered.
        test::MessageBoxAnswerer answerer(c.answer);
        ASSERT_EQ(registerServer(), S_OK);
        const auto seen = answerer.Seen();
        // Exactly one box, however the question is answered; Cancel still lets registration
        // succeed.
        ASSERT_EQ(seen.size(), 1u) << c.answer;
        EXPECT_EQ(seen[0].caption, "AdWarden is running");
        EXPECT_EQ(seen[0].text, running);
        EXPECT_TRUE(!seen[0].hasYes && !seen[0].hasNo && seen[0].hasCancel);
        EXPECT_EQ(::IsWindow(browser.window()) == FALSE, c.closed) << c.answer;
    }
    // Stands ready with OK, so that an unexpected box would be recorded and would not block the
    // test.
    test::MessageBoxAnswerer answerer(IDOK);
    ASSERT_EQ(unregisterServer(), S_OK);
    EXPECT_TRUE(answerer.Seen().empty()) << "no window runs the add-on any more";
}

} // namespace
