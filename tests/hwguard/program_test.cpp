// hwguard.exe run as its own process, as the Start menu, the Windows start-up and the
// uninstaller start it.
#include "frm_place_holder.h"
#include "instance_manager.h"
#include "resource.h"

#include "manager_view.h"
#include "messenger_test.h"

#include <gtest/gtest.h>

namespace {

using hwtest::CHwguardProcess;
using hwtest::CManagerView;
using hwtest::FindProcessWindow;
using hwtest::WaitUntil;
using messenger_standin::StartMode;
using messenger_standin::StopMode;

// Upper limit, in milliseconds, for a started program to show its window, reach an expected look
// or exit.
constexpr DWORD kStartMs = 15000;

class ProgramTest : public hwtest::MessengerStandinTest {
protected:
    // The manager window of a started program, once the program has made it.
    static HWND WaitForManager(const CHwguardProcess& program)
    {
        HWND form = nullptr;
        // The search is tied to the process id, so the window of another running instance is not
        // taken for this one. If the time runs out, form is still null, which callers must check
        // before using it.
        WaitUntil([&] { return (form = FindProcessWindow(program.Id(), "TfrmMsgrOnOff")) != nullptr; },
                  kStartMs);
        return form;
    }
    static bool WaitForLook(HWND form, const char* lamp, const std::string& status, DWORD ms)
    {
        // The look is read afresh on each poll, and lamp and status must match within the same
        // reading; a lamp that has changed before its text does not pass.
        return WaitUntil(
            [&] {
                const hwtest::ManagerLook look = CManagerView(form).Look();
                return look.lamp == lamp && look.status == status;
            },
            ms);
    }
};

TEST_F(ProgramTest, SecondStartShowsTheFirstInstancesManagerAndEnds)
{
    CHwguardProcess first(hwtest::HwguardExe(), "/startup");
    const HWND form = WaitForManager(first);
    ASSERT_NE(form, nullptr);
    // FindWindowA looks across processes, so the owner's process id is compared below to show that
    // the instance window belongs to the first program.
    const HWND instance = ::FindWindowA(hwguard::kInstanceWindowClass, hwguard::kInstanceWindowTitle);
    ASSERT_NE(instance, nullptr);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(instance, &owner);
    EXPECT_EQ(owner, first.Id());
    EXPECT_FALSE(CManagerView(form).Visible()) << "a start with a parameter goes to the tray only";

    CHwguardProcess second(hwtest::HwguardExe(), "");
    EXPECT_TRUE(second.WaitForExit(kStartMs));
    EXPECT_EQ(second.ExitCode(), 0u);
    // The second process may be gone before the first has shown its window, so visibility is
    // polled and not checked once.
    EXPECT_TRUE(WaitUntil([&] { return CManagerView(form).Visible(); }, 5000));

    // A later start with a parameter hands over just the same.
    CHwguardProcess third(hwtest::HwguardExe(), "/startup");
    EXPECT_TRUE(third.WaitForExit(kStartMs));
    EXPECT_TRUE(CManagerView(form).Visible());
    // A wait of 0 ms merely asks whether the first program has ended; it must have outlived both
    // hand-overs.
    EXPECT_FALSE(first.WaitForExit(0));
}

TEST_F(ProgramTest, UpperCaseUninstallJustStartsInTheTray)
{
    // The start value 4 differs from the 2 that a real uninstall writes, so an unwanted reset
    // would show in the check below.
    hwtest::WriteMessengerStart(4);
    CHwguardProcess program(hwtest::HwguardExe(), "/UNINSTALL");
    const HWND form = WaitForManager(program);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(CManagerView(form).Visible());
    // Half a second without an exit separates a normal start from an uninstall run, which ends the
    // process.
    EXPECT_FALSE(program.WaitForExit(500));
    EXPECT_EQ(hwtest::ReadMessengerStart(), 4u);
    EXPECT_NE(FindProcessWindow(program.Id(), hwguard::kPlaceHolderClass), nullptr);
}

// The program as installed: hwgrd.ini beside it names the installation folder, given
// without its trailing backslash and with blanks in it, as under "Program Files";
// unwise.exe, which records its arguments, lives there.
class InstalledProgram {
public:
    // m_install is built from m_root.Path(), which works because m_root is declared, and therefore
    // constructed, before it. The folder must be created before unwise.exe is copied into it.
    InstalledProgram() : m_install(m_root.Path() + "Larkspire Hushwire Blocker\\")
    {
        ::CreateDirectoryA(m_install.c_str(), nullptr);
        hwtest::CopyFileOrFail(hwtest::HwguardExe(), Program());
        // The ini file goes beside the program copy, in a different folder from the installation,
        // so the uninstaller can be found only through Dir. The substr call drops the trailing
        // backslash that m_install itself keeps for joining file names.
        hwtest::WriteTextFile(m_program.Path() + "hwgrd.ini",
                              "[Main]\r\nDir=" + m_install.substr(0, m_install.size() - 1) + "\r\n");
        hwtest::CopyFileOrFail(hwtest::ArgRecorderExe(), m_install + "unwise.exe");
    }
    std::string Program() const { return m_program.Path() + "hwguard.exe"; }
    // The uninstaller's arguments, one per line, once it has run.
    bool WaitForUninstaller(std::string& arguments) const
    {
        // The recorder's output is expected in the installation folder, next to unwise.exe. On a
        // timeout the result is false and arguments is left as it was.
        const std::string file = m_install + "arguments.txt";
        if (!WaitUntil([&] { return hwtest::PathExists(file); }, 10000))
            return false;
        arguments = hwtest::ReadTextFile(file);
        return true;
    }
    std::string InstallLog() const { return m_install + "hwgrd.LOG"; }

private:
    // Keep both folders ahead of m_install: members are initialised in the order of declaration,
    // whatever the constructor's list says.
    hwtest::CTempFolder m_program, m_root;
    std::string m_install;
};

TEST_F(ProgramTest, UninstallResetsTheStartupTypeAndStartsTheUninstaller)
{
    InstalledProgram installed;
    hwtest::WriteMessengerStart(4);
    CHwguardProcess uninstall(installed.Program(), "/uninstall");
    EXPECT_TRUE(uninstall.WaitForExit(kStartMs));
    // The program has exited by now, so the reset from 4 to 2 must already be done; the
    // uninstaller may still be running and is waited for separately.
    EXPECT_EQ(hwtest::ReadMessengerStart(), 2u);
    std::string arguments;
    ASSERT_TRUE(installed.WaitForUninstaller(arguments));
    // The recorder writes one argument per line, so a path split at the two blanks in the folder
    // name would arrive as several lines and not compare equal.
    EXPECT_EQ(arguments, installed.InstallLog()) << "the log's path is one argument";
}

TEST_F(ProgramTest, UninstallHandedToTheRunningProgramIsCarriedOutThere)
{
    InstalledProgram installed;
    hwtest::WriteMessengerStart(4);
    // Started at logon, in the tray.
    CHwguardProcess running(installed.Program(), "/startup");
    // The first program must be up before the second starts; otherwise there might be no instance
    // to hand the request to.
    ASSERT_NE(WaitForManager(running), nullptr);

    CHwguardProcess uninstall(installed.Program(), "/uninstall");
    EXPECT_TRUE(uninstall.WaitForExit(kStartMs));
    EXPECT_EQ(uninstall.ExitCode(), 0u);
    EXPECT_TRUE(running.WaitForExit(kStartMs)) << "the running program ends";
    EXPECT_EQ(hwtest::ReadMessengerStart(), 2u);
    std::string arguments;
    ASSERT_TRUE(installed.WaitForUninstaller(arguments));
    EXPECT_EQ(arguments, installed.InstallLog());
}

TEST_F(ProgramTest, UninstallWithoutAnUninstallerStillEnds)
{
    // This folder holds the program copy alone, with neither hwgrd.ini nor unwise.exe, and the
    // uninstall run must still exit with code 0.
    hwtest::CTempFolder programFolder;
    const std::string program = programFolder.Path() + "hwguard.exe";
    hwtest::CopyFileOrFail(hwtest::HwguardExe(), program);
    CHwguardProcess uninstall(program, "/uninstall");
    EXPECT_TRUE(uninstall.WaitForExit(kStartMs));
    EXPECT_EQ(uninstall.ExitCode(), 0u);
}

TEST_F(ProgramTest, StopAndResetDriveTheRealService)
{
    // Three steps of 300 ms keep the service pending for a while in both directions, so the window
    // has to follow a change that is not immediate.
    Configure(StartMode::Slow, StopMode::Slow, 3, 300, 400);
    // The service runs before the program starts, so the first look expected is green without any
    // click.
    StartAndWaitRunning();
    CHwguardProcess program(hwtest::HwguardExe(), "");
    const HWND form = WaitForManager(program);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitForLook(form, "green", "Running", kStartMs)) << CManagerView(form).Look().Describe();
    EXPECT_TRUE(CManagerView(form).Visible());

    CManagerView(form).Click(IDC_btnStop);
    EXPECT_TRUE(WaitForLook(form, "red", "Stopped", kStartMs)) << CManagerView(form).Look().Describe();
    // The window's claim is checked against the service's own state, so a lamp that turned red too
    // early would fail here.
    EXPECT_EQ(m_control.CurrentState(), static_cast<DWORD>(SERVICE_STOPPED));

    CManagerView(form).Click(IDC_btnStart);
    EXPECT_TRUE(WaitForLook(form, "green", "Running", kStartMs)) << CManagerView(form).Look().Describe();
    EXPECT_EQ(m_control.CurrentState(), static_cast<DWORD>(SERVICE_RUNNING));
}

TEST_F(ProgramTest, StalledStartEndsWithinTheBoundAndTheProgramStaysResponsive)
{
    Configure(StartMode::Stall, StopMode::Normal, 3, 300, 1000);
    CHwguardProcess program(hwtest::HwguardExe(), "");
    const HWND form = WaitForManager(program);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitForLook(form, "red", "Stopped", kStartMs));

    CManagerView(form).Click(IDC_btnStart);
    // The status line is the state text for SERVICE_START_PENDING, "Start/Pending...", followed by
    // the request to wait.
    const std::string pending = "Start/Pending... Please Wait...";
    ASSERT_TRUE(WaitForLook(form, "yellow", pending, kStartMs));
    // While it waits, the program answers its messages.
    DWORD_PTR answer = 0;
    // WM_NULL asks for no action, so a non-zero result within 2000 ms means that the window's
    // thread is still handling messages.
    EXPECT_TRUE(::SendMessageTimeoutA(form, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer));
    // The wait ends once the checkpoint has not moved for the bound; Refresh then shows the
    // real state, still starting, and the pending look starts the bar again from 0. An
    // endless wait would let the bar run up to its end instead.
    int highest = 0;
    const bool barRestarted = WaitUntil(
        [&] {
            // The restart is seen as a drop below the highest position so far. With readings 0, 3,
            // 7, 0 the last one is less than 7, so the poll ends and highest stays 7.
            const int position = CManagerView(form).Look().progress;
            if (position < highest)
                return true;
            highest = position;
            return false;
        },
        hwguard::kServiceWaitLimits.stallMs + 10000);
    EXPECT_TRUE(barRestarted) << "highest " << highest;
    // Requiring 4 makes sure that the bar had really advanced before it fell back, and that the
    // drop was not a mere flicker between its first positions.
    EXPECT_GE(highest, 4);
    EXPECT_EQ(CManagerView(form).Look().status, pending);
    EXPECT_EQ(m_control.CurrentState(), static_cast<DWORD>(SERVICE_START_PENDING));
}

} // namespace
