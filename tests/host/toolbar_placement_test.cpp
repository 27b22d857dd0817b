// The toolbar placement against the browser stand-in started as the browser's program:
// registration starts it hidden and switches the add-on's toolbar on through its View menu,
// unregistration switches it off, with the browser's toolbar lock taken off around the
// click and put back. The uninstall command that follows the placement on the user's own
// window is checked apart from the menu work.
#include "module_fixture.h"

#include "foundation/settings.h"
#include "host/uninstall_command.h"
#include "winlib/handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using namespace test_module;

const char kViewState[] = "Software\\Microsoft\\Internet Explorer\\Toolbar\\WebBrowser";

// Where each text first stands in the transcript; npos when it is not there.
size_t At(const std::string& transcript, const std::string& text) { return transcript.find(text); }

class PlacementTest : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        DeleteRegTree(HKEY_CURRENT_USER, kViewState);
    }
    void TearDown() override
    {
        DeleteRegTree(HKEY_CURRENT_USER, kViewState);
        ModuleTest::TearDown();
    }
    void SetViewState(bool shown, bool locked)
    {
        WriteRegDword(HKEY_CURRENT_USER, kViewState, kAdwardenBandClsid, shown ? 1 : 0);
        WriteRegDword(HKEY_CURRENT_USER, kViewState, "Locked", locked ? 1 : 0);
    }
    bool Shown() { return ReadRegDword(HKEY_CURRENT_USER, kViewState, kAdwardenBandClsid, 1) != 0; }
    bool Locked() { return ReadRegDword(HKEY_CURRENT_USER, kViewState, "Locked", 0) != 0; }
};

TEST_F(PlacementTest, RegistrationAndUnregistrationSwitchTheToolbarThroughTheViewMenu)
{
    BrowserProgram program;
    const struct {
        const char* name;
        bool unregister;   // false: registration (switch on), true: unregistration (switch off)
        bool shownBefore, locked;
        bool shownAfter;
        const char* click; // the band's menu entry chosen, or null
    } cases[] = {
        {"hidden toolbar switched on", false, false, false, true, "shown from the View menu"},
        {"shown toolbar left on", false, true, false, true, nullptr},
        {"shown toolbar switched off", true, true, false, false, "hidden from the View menu"},
        {"hidden locked toolbar switched on", false, false, true, true, "shown from the View menu"},
        {"shown locked toolbar left on", false, true, true, true, nullptr},
        {"shown locked toolbar switched off", true, true, true, false, "hidden from the View menu"},
    };
    int run = 0;
    for (const auto& c : cases) {
        const std::string path = TestFolder() + "placement_" + std::to_string(run++) + ".jsonl";
        program.WriteTranscriptTo(path);
        DeleteRegTree(HKEY_CURRENT_USER, names::kSettingsKey);
        WriteSetting(setting::DevMachine, 0);
        // Unregistration works a toolbar that is registered.
        if (c.unregister) {
            WriteSetting(setting::UpgradeInProgress, 2); // no placement at this registration
            ASSERT_EQ(registerServer(), S_OK) << c.name;
            // Its welcome page goes first: a browser starting while the placement's hook
            // is set would be worked too.
            ASSERT_TRUE(FileShows(path, "DocumentComplete", std::chrono::seconds(30))) << c.name;
            CloseStartedBrowsers();
            program.WriteTranscriptTo(path);
        }
        SetViewState(c.shownBefore, c.locked);

        ASSERT_EQ(c.unregister ? unregisterServer() : registerServer(), S_OK) << c.name;
        // The placement waited for the browser it started, and that browser closed.
        ASSERT_TRUE(FileShows(path, "closed thread=", std::chrono::seconds(30))) << c.name;
        // Registration opens the welcome page next, in a browser of its own.
        std::string transcript = test::ReadBytes(path);
        const size_t welcome = transcript.find("started with the address http");
        if (welcome != std::string::npos) {
            // The placement's hook is gone by then: the welcome page's browser is left alone.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (test::ReadBytes(path).find("created", welcome) == std::string::npos &&
                   std::chrono::steady_clock::now() < end)
                WaitPumping(nullptr, std::chrono::milliseconds(100));
            // Long enough for a placement's menu work, which takes its clicks within a second.
            WaitPumping(nullptr, std::chrono::milliseconds(2000));
            const std::string after = test::ReadBytes(path).substr(welcome);
            EXPECT_EQ(after.find("toolbars unlocked"), std::string::npos) << c.name << ": welcome browser worked\n" << after;
            EXPECT_EQ(after.find("View menu"), std::string::npos) << c.name << ": welcome browser worked\n" << after;
        }
        transcript.resize(std::min(transcript.size(), welcome));
        EXPECT_EQ(At(transcript, "window 1 shown"), std::string::npos) << c.name << ": the browser stays hidden";
        EXPECT_EQ(Shown(), c.shownAfter) << c.name << "\n" << transcript;
        EXPECT_EQ(Locked(), c.locked) << c.name << ": the lock is as the user had it";
        const size_t click = c.click ? At(transcript, c.click) : std::string::npos;
        EXPECT_EQ(click != std::string::npos, c.click != nullptr) << c.name << "\n" << transcript;
        EXPECT_EQ(transcript.find("from the View menu", click == std::string::npos ? 0 : click + std::strlen(c.click)),
                  std::string::npos)
            << c.name << ": one click at most";
        if (c.locked) {
            const size_t unlocked = At(transcript, "toolbars unlocked"), locked = At(transcript, "toolbars locked");
            ASSERT_NE(unlocked, std::string::npos) << c.name << "\n" << transcript;
            ASSERT_NE(locked, std::string::npos) << c.name;
            EXPECT_LT(unlocked, locked) << c.name;
            if (c.click) {
                EXPECT_LT(unlocked, click) << c.name;
                EXPECT_LT(click, locked) << c.name;
            }
        } else {
            EXPECT_EQ(At(transcript, "toolbars unlocked"), std::string::npos) << c.name;
        }
        CloseStartedBrowsers();
        if (!c.unregister) {
            WriteSetting(setting::DevMachine, 1); // the next case starts afresh
            ASSERT_EQ(unregisterServer(), S_OK);
        }
    }
}

// A development machine starts no browser, and an upgrade that asked for no placement only
// its welcome page's (which has an address; the placement's hidden browser has none).
TEST_F(PlacementTest, NoBrowserOnADevelopmentMachineOrWithoutPlacement)
{
    BrowserProgram program;
    const std::string path = TestFolder() + "placement_none.jsonl";
    program.WriteTranscriptTo(path);
    WriteSetting(setting::DevMachine, 1);
    ASSERT_EQ(registerServer(), S_OK);
    ASSERT_EQ(unregisterServer(), S_OK);
    WriteSetting(setting::DevMachine, 0);
    WriteSetting(setting::UpgradeInProgress, 2);
    ASSERT_EQ(registerServer(), S_OK);
    WriteSetting(setting::UpgradeInProgress, 1);
    ASSERT_EQ(unregisterServer(), S_OK);
    EXPECT_EQ(test::ReadBytes(path).find("started with the address \""), std::string::npos) << test::ReadBytes(path);
}

// The uninstall command is a value others may write: only an existing program is run, given
// as such (never searched for along a path or read by a shell), with its "/U" made "/A".
TEST(UninstallCommand, NamesAnExistingProgram)
{
    const std::string program = TestFolder() + "host_tests.exe";
    const std::string folder = TestFolder();
    const struct {
        std::string command;
        bool accepted;
        std::string commandLine;
    } cases[] = {
        {"\"" + program + "\" /U:C:\\x\\install.log", true, "\"" + program + "\" /A:C:\\x\\install.log"},
        {"\"" + program + "\"", true, "\"" + program + "\""},
        {program + " /S /U", true, "\"" + program + "\" /S /A"},
        {"\"" + program + "\"/U", false, ""},           // arguments glued to the program
        {"\"" + program, false, ""},                    // no closing quotation mark
        {"\"" + folder + "missing.exe\" /U", false, ""}, // no such program
        {"\"" + folder + "\" /U", false, ""},            // a folder
        {"\"" + AdwardenDllPath() + "\"", false, ""},    // not a program
        {"cmd /c del x", false, ""},                     // a name to be searched for
        {"", false, ""},
    };
    for (const auto& c : cases) {
        std::string parsedProgram, commandLine;
        EXPECT_EQ(ParseUninstallCommand(c.command, parsedProgram, commandLine), c.accepted) << c.command;
        if (c.accepted) {
            EXPECT_EQ(commandLine, c.commandLine) << c.command;
            EXPECT_EQ(parsedProgram, program) << c.command;
        }
    }
}

// The 32-bit setup program writes its entry in the registry's 32-bit view and puts in the
// 64-bit add-on as well, which finds its uninstaller there.
TEST(UninstallCommand, IsFoundInTheOtherWidthsView)
{
    const char key[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\AdWarden";
    ASSERT_FALSE(UninstallCommandRegistered());
    {
        winlib::RegKey entry;
        ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                    KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr, entry.put(), nullptr),
                  ERROR_SUCCESS);
        const char command[] = "\"C:\\Program Files (x86)\\AdWarden\\unwise.exe\" /U";
        ASSERT_EQ(::RegSetValueExA(entry.get(), "UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>(command),
                                   sizeof command),
                  ERROR_SUCCESS);
    }
    EXPECT_TRUE(UninstallCommandRegistered());
    ::RegDeleteKeyExA(HKEY_LOCAL_MACHINE, key, KEY_WOW64_32KEY, 0);
    EXPECT_FALSE(UninstallCommandRegistered());
}

} // namespace
