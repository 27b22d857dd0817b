/*
 * Checks how winpopup.exe is switched off and on, using a temporary folder as the Windows folder
 * and a scratch key as the Run key, so the real system is not changed. Disabling renames the
 * program and removes a matching Startup shortcut and a Run value; enabling only undoes the
 * rename. The fixture fills m_places, from which each test builds its CWinpopupSwitch. Two further
 * tests look at the real system's places and at the name matching.
 */
#include "winpopup_switch.h"

#include "hwguard_test_support.h"
#include "winlib/com_ptr.h"

#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

namespace {

using hwtest::PathExists;

// Writes a real shell shortcut, as the Windows 95 family's Startup folder would hold.
void CreateShortcut(const std::string& path, const std::string& target)
{
    winlib::ComPtr<IShellLinkA> link;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_HRESULT_SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                                IID_IShellLinkA, link.put_void()));
    ASSERT_HRESULT_SUCCEEDED(link->SetPath(target.c_str()));
    winlib::ComPtr<IPersistFile> file;
    ASSERT_HRESULT_SUCCEEDED(link.As(IID_IPersistFile, file));
    // IPersistFile takes wide paths only, so the path is converted; it has to fit in MAX_PATH
    // characters with its terminating zero.
    wchar_t wide[MAX_PATH] = {};
    ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    ASSERT_HRESULT_SUCCEEDED(file->Save(wide, TRUE));
}

class WinpopupSwitchTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The shell link objects are COM objects, so COM must be ready before a test creates a
        // shortcut.
        ASSERT_HRESULT_SUCCEEDED(::CoInitialize(nullptr));
        ::CreateDirectoryA((m_root.Path() + "Startup").c_str(), nullptr);
        m_places.windowsFolder = m_root.Path();
        // Names are appended directly to both folders, so each must end in a backslash.
        m_places.startupFolder = m_root.Path() + "Startup\\";
        m_places.runRoot = HKEY_CURRENT_USER;
        m_places.runKeyPath = m_run.Path();
    }
    void TearDown() override { ::CoUninitialize(); }

    std::string Windows(const char* name) const { return m_root.Path() + name; }
    std::string Startup(const char* name) const { return m_places.startupFolder + name; }

    hwtest::CTempFolder m_root;
    hwtest::CScratchKey m_run{"Run"};
    hwguard::WinpopupPlaces m_places;
};

TEST_F(WinpopupSwitchTest, DisableRenamesAndRemovesWhatStartsWinpopup)
{
    // The content does not matter, since the file is only looked for and renamed, never run.
    hwtest::WriteTextFile(Windows("winpopup.exe"), "program");
    const std::string target = Windows("winpopup.exe");
    CreateShortcut(Startup("Winpopup.lnk"), target);
    CreateShortcut(Startup("Upper.LNK"), target);           // extension not as written: not examined
    CreateShortcut(Startup("Notepad.lnk"), Windows("notepad.exe"));
    // The name of the program inside a file that is no shortcut must not get that file removed.
    hwtest::WriteTextFile(Startup("readme.txt"), "winpopup.exe");
    ::CreateDirectoryA(Startup("Folder.lnk").c_str(), nullptr); // a folder is no shortcut
    m_run.SetString("Scandisk", "C:\\WINDOWS\\SCANDSKW.EXE /silent");
    m_run.SetString("Popup", "C:\\WINDOWS\\WINPOPUP.EXE");   // upper case with its full path
    m_run.SetString("Popup2", "winpopup.exe /again");

    const hwguard::CWinpopupSwitch winpopup(m_places);
    EXPECT_TRUE(winpopup.IsEnabled());
    EXPECT_TRUE(winpopup.Disable()) << "a Run value was deleted";

    // One of the two Run values naming winpopup.exe is still there, so the state does not depend
    // on the Run key.
    EXPECT_FALSE(winpopup.IsEnabled());
    EXPECT_FALSE(PathExists(Windows("winpopup.exe")));
    EXPECT_TRUE(PathExists(Windows("winpopup_r.exe")));
    EXPECT_FALSE(PathExists(Startup("Winpopup.lnk")));
    EXPECT_TRUE(PathExists(Startup("Upper.LNK")));
    EXPECT_TRUE(PathExists(Startup("Notepad.lnk")));
    EXPECT_TRUE(PathExists(Startup("readme.txt")));
    EXPECT_TRUE(PathExists(Startup("Folder.lnk")));
    EXPECT_TRUE(m_run.HasValue("Scandisk"));
    // The registry promises no order of enumeration, so either value may be the first. The check
    // asks only that exactly one of the two is left.
    EXPECT_NE(m_run.HasValue("Popup"), m_run.HasValue("Popup2"))
        << "only the first value naming winpopup.exe goes";

    winpopup.Enable();
    EXPECT_TRUE(winpopup.IsEnabled());
    EXPECT_FALSE(PathExists(Windows("winpopup_r.exe")));
    EXPECT_FALSE(PathExists(Startup("Winpopup.lnk"))) << "removed shortcuts are not restored";
}

TEST_F(WinpopupSwitchTest, NothingToRemoveIsNoError)
{
    // No winpopup.exe, no Startup folder, no Run key.
    m_places.startupFolder = m_root.Path() + "NoSuchFolder\\";
    // The Run key's parent exists but this subkey does not, so opening it fails.
    m_places.runKeyPath = m_run.Path() + "\\Missing";
    const hwguard::CWinpopupSwitch winpopup(m_places);
    EXPECT_FALSE(winpopup.IsEnabled());
    EXPECT_FALSE(winpopup.Disable());
    // There is no winpopup_r.exe to rename back, so enabling changes nothing.
    winpopup.Enable();
    EXPECT_FALSE(winpopup.IsEnabled());
}

TEST(WinpopupPlaces, OfThisSystemAreTheWindowsAndStartupFolders)
{
    ASSERT_HRESULT_SUCCEEDED(::CoInitialize(nullptr));
    const hwguard::WinpopupPlaces places = hwguard::WinpopupPlaces::OfThisSystem();
    char windows[MAX_PATH] = {};
    ::GetWindowsDirectoryA(windows, MAX_PATH);
    // GetWindowsDirectoryA gives the folder without a final backslash unless it is a drive's root.
    EXPECT_EQ(places.windowsFolder, std::string(windows) + "\\");
    // A drive root such as "C:\" has 3 characters, so a real folder must be longer.
    EXPECT_GT(places.startupFolder.size(), 3u);
    EXPECT_EQ(places.startupFolder.back(), '\\');
    EXPECT_EQ(places.runRoot, HKEY_LOCAL_MACHINE);
    EXPECT_EQ(places.runKeyPath, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");
    ::CoUninitialize();
}

TEST(WinpopupNames, ShortcutExtensionIsCaseSensitiveAndTargetsAreNot)
{
    EXPECT_TRUE(hwguard::IsShortcutFileName("Winpopup.lnk"));
    // The extension alone is enough, but its dot is required and it must end the name.
    EXPECT_TRUE(hwguard::IsShortcutFileName(".lnk"));
    EXPECT_FALSE(hwguard::IsShortcutFileName("Winpopup.LNK"));
    EXPECT_FALSE(hwguard::IsShortcutFileName("Winpopup.Lnk"));
    EXPECT_FALSE(hwguard::IsShortcutFileName("lnk"));
    EXPECT_FALSE(hwguard::IsShortcutFileName("Winpopup.lnk.txt"));

    EXPECT_TRUE(hwguard::NamesWinpopup("C:\\WINDOWS\\WINPOPUP.EXE"));
    // Quotes and arguments around the name do not prevent a match, so the whole text need not be a
    // path.
    EXPECT_TRUE(hwguard::NamesWinpopup("\"c:\\windows\\WinPopup.exe\" /min"));
    // The name that Disable gives the program must not count as the program itself.
    EXPECT_FALSE(hwguard::NamesWinpopup("C:\\WINDOWS\\WINPOPUP_R.EXE"));
    EXPECT_FALSE(hwguard::NamesWinpopup("C:\\WINDOWS\\WINPOPUP"));
    EXPECT_FALSE(hwguard::NamesWinpopup(""));
}

} // namespace
