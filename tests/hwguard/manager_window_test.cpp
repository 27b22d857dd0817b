#include "frm_msgr_on_off.h"
#include "message_pump.h"
#include "resource.h"

#include "manager_view.h"
#include "messenger_test.h"
#include "support/caption_fit.h"
#include "support/screen_capture.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using hwguard::ManagerSetup;
using hwguard::TfrmMsgrOnOff;
using hwtest::CManagerView;
using hwtest::ManagerLook;
using messenger_standin::StartMode;
using messenger_standin::StopMode;

// Counts the form's requests and does nothing else, so a test can check that one was made and the
// program does not end.
class CRecordingHost : public hwguard::CManagerHost {
public:
    void ShowInTray() override { ++trayRequests; }
    void ExitProgram() override { ++exitRequests; }
    int trayRequests = 0;
    int exitRequests = 0;
};

// Samples what the window shows every few hundred milliseconds while a handler runs its
// wait; the wait's message processing delivers the timer.
class CLookSampler {
public:
    explicit CLookSampler(HWND form) : m_form(form)
    {
        // The timer callback has no argument for an object, so it uses this pointer. Only one
        // sampler can therefore be alive at a time.
        s_current = this;
        // Without a window Windows chooses the timer id itself, and KillTimer needs that id later.
        m_timer = ::SetTimer(nullptr, 0, 200, &CLookSampler::Tick);
    }
    ~CLookSampler()
    {
        ::KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    const std::vector<ManagerLook>& Samples() const { return m_samples; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (s_current)
            s_current->m_samples.push_back(CManagerView(s_current->m_form).Look());
    }
    static CLookSampler* s_current;
    HWND m_form;
    UINT_PTR m_timer = 0;
    std::vector<ManagerLook> m_samples;
};
CLookSampler* CLookSampler::s_current = nullptr;

constexpr char kPleaseWait[] = " Please Wait...";
// Used in place of the default limits where the service stalls and the form has to give up
// waiting.
const hwguard::ServiceWaitLimits kShortStall{1500, 60000, 100};

class ManagerWindowTest : public hwtest::MessengerStandinTest {
protected:
    void SetUp() override
    {
        MessengerStandinTest::SetUp();
        // The form has a progress bar, and its window class must be registered before the form is
        // created.
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&controls);
    }

    static ManagerSetup NtSetup(hwguard::ServiceWaitLimits limits = hwguard::kServiceWaitLimits)
    {
        ManagerSetup setup;
        setup.messenger = hwguard::CMessengerService(hwguard::kMessengerServiceName, limits);
        setup.productPage = "http://www.larkspire.example/hushwire/";
        return setup;
    }

    TfrmMsgrOnOff& Open(ManagerSetup setup)
    {
        // A test may call Open again: this assignment destroys the earlier form before CreateForm
        // is called for the new one.
        m_form = std::make_unique<TfrmMsgrOnOff>(m_host, std::move(setup));
        // A fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(m_form->CreateForm());
        m_form->Show();
        return *m_form;
    }
    ManagerLook Look() const { return CManagerView(m_form->Handle()).Look(); }

    CRecordingHost m_host;
    std::unique_ptr<TfrmMsgrOnOff> m_form;
};

// The whole look is added to each message, so a single failure shows the complete window. The
// position of the bar is not compared, only whether the bar is shown.
void ExpectLook(const ManagerLook& look, const char* lamp, const std::string& status, bool stop,
                bool reset, bool apply, bool progress)
{
    EXPECT_EQ(look.lamp, lamp) << look.Describe();
    EXPECT_EQ(look.status, status) << look.Describe();
    EXPECT_EQ(look.stopEnabled, stop) << look.Describe();
    EXPECT_EQ(look.resetEnabled, reset) << look.Describe();
    EXPECT_EQ(look.applyEnabled, apply) << look.Describe();
    EXPECT_EQ(look.progressVisible, progress) << look.Describe();
}

TEST_F(ManagerWindowTest, OpensShowingTheServicesState)
{
    StartAndWaitRunning();
    Open(NtSetup());
    EXPECT_EQ(m_form->Caption(), "Larkspire Hushwire Blocker 2.0");
    ExpectLook(Look(), "green", "Running", true, false, true, false);
    // The three lamps sit at one place.
    RECT green{}, yellow{}, red{};
    ::GetWindowRect(::GetDlgItem(m_form->Handle(), IDC_imgGreen), &green);
    ::GetWindowRect(::GetDlgItem(m_form->Handle(), IDC_imgYellow), &yellow);
    ::GetWindowRect(::GetDlgItem(m_form->Handle(), IDC_imgRed), &red);
    EXPECT_TRUE(::EqualRect(&green, &yellow) && ::EqualRect(&green, &red));

    // The form is closed before the service is stopped, so the red look below comes from a fresh
    // form and not from an update of the old one.
    m_form.reset();
    ASSERT_EQ(m_control.ForceStop(), 0u);
    Open(NtSetup());
    ExpectLook(Look(), "red", "Stopped", false, true, true, false);
}

TEST_F(ManagerWindowTest, StopAndResetPassThroughThePendingLook)
{
    // Five steps of 400 ms make a change last about 2 seconds, which leaves room for up to ten
    // samples taken every 200 ms.
    Configure(StartMode::Slow, StopMode::Slow, /*steps=*/5, /*stepTime=*/400, /*waitHint=*/400);
    StartAndWaitRunning();
    Open(NtSetup());
    {
        CLookSampler sampler(m_form->Handle());
        // Returns after the service has settled, so the samples show the wait and the look read
        // afterwards shows the result.
        m_form->btnStopClick();
        // front() and back() need at least one sample, so an empty list has to end the test here.
        ASSERT_FALSE(sampler.Samples().empty());
        ExpectLook(sampler.Samples().front(), "yellow", std::string("Stop/Pending...") + kPleaseWait,
                   false, false, false, true);
        EXPECT_GE(sampler.Samples().back().progress, 2) << "Timer1 advances the bar during the wait";
    }
    ExpectLook(Look(), "red", "Stopped", false, true, true, false);
    {
        // A new sampler starts with an empty list, so its first sample belongs to the start and
        // not to the stop before it.
        CLookSampler sampler(m_form->Handle());
        m_form->btnStartClick();
        ASSERT_FALSE(sampler.Samples().empty());
        ExpectLook(sampler.Samples().front(), "yellow", std::string("Start/Pending...") + kPleaseWait,
                   false, false, false, true);
        EXPECT_EQ(sampler.Samples().front().progress, 0) << "the bar starts again from 0";
    }
    ExpectLook(Look(), "green", "Running", true, false, true, false);
    // Control code 1 is SERVICE_CONTROL_STOP. It must be on record once: waiting for the stop must
    // not send it again.
    EXPECT_EQ(Count(Record(), "control 1\r\n"), 1);
}

TEST_F(ManagerWindowTest, StalledStartEndsTheWaitAndShowsTheRealState)
{
    Configure(StartMode::Stall, StopMode::Normal, 3, 300, /*waitHint=*/500);
    Open(NtSetup(kShortStall));
    m_form->btnStartClick();
    // Still starting: the pending look, as for a service found pending at start.
    ExpectLook(Look(), "yellow", std::string("Start/Pending...") + kPleaseWait, false, false, false,
               true);
    // Asked apart from the form, the service is still pending, so the yellow look is its real
    // state and not a remnant of the wait.
    EXPECT_EQ(m_control.CurrentState(), static_cast<DWORD>(SERVICE_START_PENDING));
}

TEST_F(ManagerWindowTest, ServiceLeftPendingIsWatchedUntilItSettles)
{
    Configure(StartMode::Normal, StopMode::Stall, 3, 300, /*waitHint=*/500);
    StartAndWaitRunning();
    Open(NtSetup(kShortStall));
    m_form->btnStopClick();
    // The wait gave up on the stalled stop: pending, every button disabled.
    ExpectLook(Look(), "yellow", std::string("Stop/Pending...") + kPleaseWait, false, false, false,
               true);

    // The service stops after all; the form's timer finds it and shows the stopped look with
    // its buttons, without the user doing anything.
    ASSERT_TRUE(messenger_standin::CStandinControl::Release());
    // The service is waited for first, so the 5 seconds below measure only how long the form takes
    // to notice.
    ASSERT_TRUE(hwtest::WaitUntil([this] { return m_control.CurrentState() == SERVICE_STOPPED; }, 10000));
    const bool settled = hwtest::WaitUntil(
        [this] {
            // The form's timer belongs to this thread and fires only when messages are processed;
            // sleeping alone would leave the window yellow.
            hwguard::CMessagePump::ProcessMessages();
            return Look().lamp != "yellow";
        },
        5000);
    EXPECT_TRUE(settled);
    ExpectLook(Look(), "red", "Stopped", false, true, true, false);
}

TEST_F(ManagerWindowTest, EveryCaptionFitsItsControl)
{
    StartAndWaitRunning();
    Open(NtSetup());
    // The circle's size follows the system's settings, so its room is measured instead of being a
    // fixed number like that of the buttons.
    const int radio = ::GetSystemMetrics(SM_CXMENUCHECK) + 4;
    const struct {
        int id;
        int room; // taken by the control's own parts: button edges, the radio circle
    } controls[] = {
        {IDC_btnOk, 8},      {IDC_GroupBox1, 16}, {IDC_lblStatus, 0},   {IDC_btnStop, 8},
        {IDC_btnStart, 8},   {IDC_gbStartup, 16}, {IDC_optAuto, radio}, {IDC_optManual, radio},
        {IDC_optDisabled, radio}, {IDC_btnAbout, 8}, {IDC_Button1, 8},
    };
    // The longest status the label shows.
    ::SetDlgItemTextA(m_form->Handle(), IDC_lblStatus, "Continue/Pending... Please Wait...");
    for (const auto& c : controls)
        EXPECT_EQ(test::CaptionOverflow(::GetDlgItem(m_form->Handle(), c.id), c.room), "") << c.id;
}

// The screen where a control of the form lies, as the user sees it after the form has
// painted in its own time (a forced repaint would hide stale pixels).
class CFormPicture {
public:
    explicit CFormPicture(HWND form)
    {
        for (int round = 0; round < 5; ++round) {
            hwguard::CMessagePump::ProcessMessages();
            ::Sleep(100);
        }
        ::GetWindowRect(form, &m_box);
        std::string error;
        EXPECT_TRUE(test::CaptureScreen(m_box, m_pixels, error)) << error;
    }
    COLORREF At(POINT onScreen) const { return m_pixels.At(onScreen.x - m_box.left, onScreen.y - m_box.top); }

private:
    RECT m_box{};
    test::Pixels m_pixels;
};

RECT ScreenBox(HWND form, int id)
{
    RECT box{};
    ::GetWindowRect(::GetDlgItem(form, id), &box);
    return box;
}

TEST_F(ManagerWindowTest, GroupBoxesShowTheWhiteFormAndTheHiddenBarLeavesNoImage)
{
    Configure(StartMode::Slow, StopMode::Slow, /*steps=*/3, /*stepTime=*/300, /*waitHint=*/300);
    StartAndWaitRunning();
    Open(NtSetup());
    m_form->btnStopClick();
    ExpectLook(Look(), "red", "Stopped", false, true, true, false);

    HWND form = m_form->Handle();
    const RECT bar = ScreenBox(form, IDC_pbMain), stop = ScreenBox(form, IDC_btnStop);
    const RECT manual = ScreenBox(form, IDC_optManual), startup = ScreenBox(form, IDC_gbStartup);
    const struct {
        const char* where;
        POINT point;
    } insides[] = {
        // Where the progress bar stood while the service was stopping: its frame, the
        // filled part at its left end, its middle.
        {"the hidden progress bar's frame", {(bar.left + bar.right) / 2, bar.top}},
        {"the hidden progress bar's filled part", {bar.left + 4, (bar.top + bar.bottom) / 2}},
        {"the hidden progress bar's middle", {(bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2}},
        {"the status group between the buttons and the bar", {(stop.left + stop.right) / 2, (stop.bottom + bar.top) / 2}},
        {"the startup group beside the radio buttons", {(manual.right + startup.right) / 2, (manual.top + manual.bottom) / 2}},
    };
    const CFormPicture picture(form);
    for (const auto& inside : insides)
        EXPECT_EQ(picture.At(inside.point), RGB(255, 255, 255)) << inside.where;
}

TEST_F(ManagerWindowTest, RefusedStopShowsTheServiceStillRunning)
{
    // A refused stop must not leave the form in its pending look with disabled buttons; it has to
    // come back to the state the service really has.
    Configure(StartMode::Normal, StopMode::Refuse, 3, 300, 1000);
    StartAndWaitRunning();
    Open(NtSetup());
    m_form->btnStopClick();
    ExpectLook(Look(), "green", "Running", true, false, true, false);
}

TEST_F(ManagerWindowTest, PendingServiceAtStartLeavesEveryButtonDisabled)
{
    Configure(StartMode::Stall, StopMode::Normal, 3, 300, 1000);
    // The request to start succeeds although the service then hangs. The wait that follows makes
    // sure that the form opens on a pending service and not on a stopped one.
    ASSERT_EQ(m_control.Start(), 0u);
    ASSERT_TRUE(hwtest::WaitUntil(
        [this] { return m_control.CurrentState() == SERVICE_START_PENDING; }, 10000));
    Open(NtSetup());
    ExpectLook(Look(), "yellow", std::string("Start/Pending...") + kPleaseWait, false, false, false,
               true);
}

TEST_F(ManagerWindowTest, UnknownServiceKeepsTheButtonsAsDesigned)
{
    ManagerSetup setup = NtSetup();
    setup.messenger = hwguard::CMessengerService("NoSuchMessengerService");
    Open(std::move(setup));
    // No lamp is lit and all three buttons stay enabled, in contrast to a pending service, which
    // disables them.
    ExpectLook(Look(), "none", "Unknown", true, true, true, false);
}

TEST_F(ManagerWindowTest, StartupTypeIsReadAndWrittenOnApply)
{
    // 2, 3 and 4 are the Windows start types automatic, on demand and disabled. The 5 matches no
    // radio button and must leave them all clear, as a missing value does.
    const struct {
        DWORD start; // 0: no value
        const char* shown;
    } reads[] = {{2, "auto"}, {3, "manual"}, {4, "disabled"}, {5, "none"}, {0, "none"}};
    for (const auto& c : reads) {
        if (c.start)
            hwtest::WriteMessengerStart(c.start);
        else
            hwtest::DeleteMessengerStart();
        Open(NtSetup());
        EXPECT_EQ(CManagerView(m_form->Handle()).StartupChoice(), c.shown) << c.start;
    }

    // In the last row Choose(0) clears every radio button, and the 5 written beforehand must
    // survive: Apply without a choice writes nothing.
    const struct {
        int radio; // 0: none checked
        DWORD written;
    } writes[] = {{IDC_optAuto, 2}, {IDC_optManual, 3}, {IDC_optDisabled, 4}, {0, 5}};
    for (const auto& c : writes) {
        // A value none of the radio buttons stands for, so a write of any of them shows.
        hwtest::WriteMessengerStart(5);
        Open(NtSetup());
        CManagerView(m_form->Handle()).Choose(c.radio);
        // The host outlives the forms of this loop and its count goes on rising, so the click is
        // judged by the difference.
        const int before = m_host.trayRequests;
        m_form->btnOkClick();
        EXPECT_EQ(hwtest::ReadMessengerStart(), c.written) << c.radio;
        EXPECT_EQ(m_host.trayRequests, before + 1) << "Apply/Minimize goes to the tray";
    }
}

TEST_F(ManagerWindowTest, ApplyWritesNothingWhenTheServiceKeyIsMissing)
{
    const std::string missing = "SYSTEM\\CurrentControlSet\\Services\\NoSuchMessengerService";
    ManagerSetup setup = NtSetup();
    setup.startupType = hwguard::CStartupType(HKEY_LOCAL_MACHINE, missing);
    Open(std::move(setup));
    EXPECT_EQ(CManagerView(m_form->Handle()).StartupChoice(), "none");
    // With a choice made Apply has something to write, so the missing key is the only reason left
    // for writing nothing.
    CManagerView(m_form->Handle()).Choose(IDC_optDisabled);
    m_form->btnOkClick();
    winlib::RegKey key;
    // The key must not have been created either. The form still goes to the tray, as the count
    // below shows.
    EXPECT_NE(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, missing.c_str(), 0, KEY_READ, key.put()),
              ERROR_SUCCESS);
    EXPECT_EQ(m_host.trayRequests, 1);
}

TEST_F(ManagerWindowTest, ClosingRunsExitInsteadAndUninstallResetRestoresAutomatic)
{
    Open(NtSetup());
    ::SendMessageA(m_form->Handle(), WM_CLOSE, 0, 0);
    // Esc on any control, through the program's message loop.
    ::PostMessageA(::GetDlgItem(m_form->Handle(), IDC_btnOk), WM_KEYDOWN, VK_ESCAPE, 0);
    // The posted key is handled only when this loop runs. Together with WM_CLOSE, which was sent
    // and handled at once, it makes the two exit requests.
    hwguard::CMessagePump::ProcessMessages();
    EXPECT_EQ(m_host.exitRequests, 2);
    EXPECT_TRUE(::IsWindow(m_form->Handle())) << "the window itself refuses to close";

    // Starts from disabled, so the 2 read afterwards can only come from UninstallReset.
    hwtest::WriteMessengerStart(4);
    m_form->UninstallReset();
    EXPECT_EQ(hwtest::ReadMessengerStart(), 2u);
    EXPECT_EQ(m_form->Handle(), nullptr) << "the window closes";
}

TEST_F(ManagerWindowTest, ProgressBarStopsAtItsMaximum)
{
    Open(NtSetup());
    // Five ticks more than the 40 the bar holds: a bar that started over would show a small number
    // instead of 40.
    for (int i = 0; i < 45; ++i)
        m_form->Timer1Timer();
    EXPECT_EQ(::SendMessageA(::GetDlgItem(m_form->Handle(), IDC_pbMain), PBM_GETPOS, 0, 0), 40);
}

// The Windows 95 family, forced, on a scratch Windows folder, Startup folder and Run key.
class Windows95ManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_HRESULT_SUCCEEDED(::CoInitialize(nullptr));
        ::CreateDirectoryA((m_root.Path() + "Startup").c_str(), nullptr);
        // The contents do not matter, as the tests look only at which file names exist.
        hwtest::WriteTextFile(m_root.Path() + "winpopup.exe", "program");
        m_run.SetString("Popup", "C:\\WINDOWS\\WINPOPUP.EXE");
    }
    void TearDown() override
    {
        // The form is destroyed while COM is still initialized, so anything of COM it may hold is
        // released in time.
        m_form.reset();
        ::CoUninitialize();
    }

    void Open()
    {
        ManagerSetup setup;
        setup.windows95Family = true;
        hwguard::WinpopupPlaces places;
        // Folders and Run key all point to scratch places, so renaming and deleting leave the real
        // Windows folder and Run key alone.
        places.windowsFolder = m_root.Path();
        places.startupFolder = m_root.Path() + "Startup\\";
        places.runRoot = HKEY_CURRENT_USER;
        places.runKeyPath = m_run.Path();
        setup.winpopup = hwguard::CWinpopupSwitch(places);
        // No Messenger service on this family: the service must not be touched.
        setup.messenger = hwguard::CMessengerService("NoSuchMessengerService");
        // The form is created but not shown. Look reads each control's own visible style, so it
        // works on a hidden form too.
        m_form = std::make_unique<TfrmMsgrOnOff>(m_host, std::move(setup));
        ASSERT_TRUE(m_form->CreateForm());
    }
    ManagerLook Look() const { return CManagerView(m_form->Handle()).Look(); }

    hwtest::CTempFolder m_root;
    hwtest::CScratchKey m_run{"Run95"};
    CRecordingHost m_host;
    std::unique_ptr<TfrmMsgrOnOff> m_form;
};

TEST_F(Windows95ManagerTest, StopRenamesWinpopupAndResetBringsItBack)
{
    Open();
    ExpectLook(Look(), "green", "Messenger Enabled!", true, false, true, false);
    // The startup type belongs to the service, which is not used here, so the group and its three
    // radio buttons are disabled.
    for (int id : {IDC_gbStartup, IDC_optAuto, IDC_optManual, IDC_optDisabled})
        EXPECT_FALSE(CManagerView(m_form->Handle()).Enabled(id)) << id;

    {
        // The stop reports with a message box, which would hold up the test until someone pressed
        // OK.
        hwtest::CMessageBoxCatcher catcher;
        m_form->btnStopClick();
        // Fatal, because the lines below read the first box.
        ASSERT_EQ(catcher.Boxes().size(), 1u);
        EXPECT_EQ(catcher.Boxes()[0].text, "Deleted");
        EXPECT_EQ(catcher.Boxes()[0].caption, "Larkspire Hushwire Blocker 2.0");
    }
    ExpectLook(Look(), "red", "Messenger Disabled!", false, true, true, false);
    EXPECT_TRUE(hwtest::PathExists(m_root.Path() + "winpopup_r.exe"));
    // Stopping has two effects: the program file gets another name and its entry in the Run key is
    // removed.
    EXPECT_FALSE(m_run.HasValue("Popup"));

    m_form->btnStartClick();
    ExpectLook(Look(), "green", "Messenger Enabled!", true, false, true, false);
    EXPECT_TRUE(hwtest::PathExists(m_root.Path() + "winpopup.exe"));

    {
        // Nothing left in Run: no "Deleted" this time.
        hwtest::CMessageBoxCatcher catcher;
        m_form->btnStopClick();
        EXPECT_TRUE(catcher.Boxes().empty());
    }
    // Called while winpopup is renamed by the second stop, so the checks below show that it is
    // brought back without a click on the reset button.
    m_form->UninstallReset();
    EXPECT_TRUE(hwtest::PathExists(m_root.Path() + "winpopup.exe"));
    EXPECT_FALSE(hwtest::PathExists(m_root.Path() + "winpopup_r.exe"));
}

TEST_F(Windows95ManagerTest, MissingWinpopupShowsDisabled)
{
    ::DeleteFileA((m_root.Path() + "winpopup.exe").c_str());
    Open();
    // A program that is absent altogether looks the same as one that was renamed.
    ExpectLook(Look(), "red", "Messenger Disabled!", false, true, true, false);
}

} // namespace
