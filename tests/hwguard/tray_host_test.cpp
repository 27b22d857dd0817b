#include "frm_about.h"
#include "frm_place_holder.h"
#include "instance_manager.h"
#include "resource.h"

#include "manager_view.h"
#include "messenger_test.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using hwguard::TfrmPlaceHolder;
using hwtest::CManagerView;

// Ends the WM_QUIT that E&xit posts, so later tests' message loops do not see it.
bool TakeQuitMessage()
{
    // The filter leaves other messages in the queue. The result says whether a WM_QUIT was
    // waiting, which the tests also use to see whether the program was told to end.
    MSG message;
    return ::PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

class TrayHostTest : public hwtest::MessengerStandinTest {
protected:
    void SetUp() override
    {
        MessengerStandinTest::SetUp();
        // The progress and bar window classes must be registered before a form that uses them is
        // created.
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&controls);
    }
    void TearDown() override
    {
        // The form goes first, so that a WM_QUIT posted while its windows close is still removed
        // before the next test.
        m_holder.reset();
        TakeQuitMessage();
        MessengerStandinTest::TearDown();
    }

    TfrmPlaceHolder& Start(std::vector<std::string> parameters,
                           hwguard::CInstanceWindow* instanceWindow = nullptr)
    {
        hwguard::ManagerSetup setup;
        setup.productPage = "http://www.larkspire.example/hushwire/";
        // On a second call the new form is built before the old one is destroyed, and references
        // returned earlier become invalid.
        m_holder = std::make_unique<TfrmPlaceHolder>(instanceWindow, std::move(parameters),
                                                     std::move(setup));
        // EXPECT rather than ASSERT, because a fatal assertion can only leave a function that
        // returns void.
        EXPECT_TRUE(m_holder->CreateForm());
        return *m_holder;
    }
    bool ManagerVisible() const { return ::IsWindowVisible(m_holder->Manager().Handle()) != FALSE; }

    std::unique_ptr<TfrmPlaceHolder> m_holder;
};

TEST_F(TrayHostTest, WithoutParametersTheManagerShowsAndTheIconStaysOff)
{
    TfrmPlaceHolder& holder = Start({});
    EXPECT_TRUE(ManagerVisible());
    EXPECT_FALSE(holder.TrayIconActive());
    EXPECT_FALSE(::IsWindowVisible(holder.Handle())) << "the main form is never visible";
}

TEST_F(TrayHostTest, TrayAndManagerTakeTurns)
{
    TfrmPlaceHolder& holder = Start({"/startup"});
    EXPECT_FALSE(ManagerVisible());
    EXPECT_TRUE(holder.TrayIconActive());

    ::SendMessageA(holder.Handle(), hwguard::kTrayIconMessage, 0, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(ManagerVisible());
    EXPECT_FALSE(holder.TrayIconActive());

    // OK only hides the manager and brings the icon back; no WM_QUIT may result, as the last check
    // of this test confirms.
    holder.Manager().btnOkClick();
    EXPECT_FALSE(ManagerVisible());
    EXPECT_TRUE(holder.TrayIconActive());

    ::SendMessageA(holder.Handle(), hwguard::kTrayIconMessage, 0, WM_MOUSEMOVE);
    EXPECT_FALSE(ManagerVisible()) << "only a double-click opens the manager";

    ::SendMessageA(holder.Handle(), WM_COMMAND, IDM_mnuShowManager, 0);
    EXPECT_TRUE(ManagerVisible());
    EXPECT_FALSE(holder.TrayIconActive());
    EXPECT_FALSE(TakeQuitMessage());
}

TEST_F(TrayHostTest, ExitAndClosingTheManagerEndTheProgram)
{
    for (bool throughManager : {false, true}) {
        TfrmPlaceHolder& holder = Start({"/startup"});
        if (throughManager)
            ::SendMessageA(holder.Manager().Handle(), WM_CLOSE, 0, 0);
        else
            ::SendMessageA(holder.Handle(), WM_COMMAND, IDM_mnuExit, 0);
        // The windows are gone but the C++ objects still exist, owned by m_holder, so their null
        // handles can be read.
        EXPECT_EQ(holder.Handle(), nullptr);
        EXPECT_EQ(holder.Manager().Handle(), nullptr);
        EXPECT_FALSE(holder.TrayIconActive());
        // Taking the message here also keeps the first pass from satisfying the check of the
        // second.
        EXPECT_TRUE(TakeQuitMessage()) << throughManager;
    }
}

TEST_F(TrayHostTest, AnotherStartShowsTheManagerThroughTheInstanceWindow)
{
    // Window classes belong to the process, so an earlier test may already have registered this
    // one.
    ASSERT_TRUE(hwguard::CInstanceWindow::RegisterWindowClass() ||
                ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS);
    hwguard::CInstanceWindow instance;
    const RECT nowhere{0, 0, 0, 0};
    ASSERT_TRUE(instance.Create(nullptr, nowhere, hwguard::kInstanceWindowTitle, WS_POPUP));
    TfrmPlaceHolder& holder = Start({"/startup"}, &instance);
    ASSERT_FALSE(ManagerVisible());

    const std::string parameter = "/startup";
    // The size is 8 for "/startup", without a terminating zero, so the receiver has to take the
    // length from it. SendMessageA returns only after the text was handled, so the pointer may
    // refer to a local string.
    COPYDATASTRUCT data{0, static_cast<DWORD>(parameter.size()), const_cast<char*>(parameter.data())};
    EXPECT_EQ(::SendMessageA(instance.Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 1);
    EXPECT_EQ(instance.LastText(), parameter);
    EXPECT_EQ(instance.LastNumber(), 0u);
    EXPECT_TRUE(ManagerVisible());
    EXPECT_FALSE(holder.TrayIconActive());

    // No parameter at all: an empty text, still a hand-over.
    COPYDATASTRUCT empty{0, 0, const_cast<char*>("")};
    EXPECT_EQ(::SendMessageA(instance.Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&empty)), 1);
    EXPECT_EQ(instance.LastText(), "");
}

// Looks at the help window while it is modal, then presses its OK button.
struct HelpWindowSeen {
    std::string caption;
    std::string memo;
    std::string link;
    bool ownerDisabled = false;
};
// A timer callback has no parameter for the test's own data, so the findings and the owner window
// pass through these globals.
HelpWindowSeen g_seen;
HWND g_helpOwner = nullptr;

void CALLBACK InspectHelp(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND help = ::FindWindowA("TfrmAbout", nullptr);
    if (!help)
        return;
    ::KillTimer(nullptr, timer);
    char text[8192] = {};
    ::GetWindowTextA(help, text, sizeof(text));
    g_seen.caption = text;
    ::GetWindowTextA(::GetDlgItem(help, IDC_memoAbout), text, sizeof(text));
    g_seen.memo = text;
    ::GetWindowTextA(::GetDlgItem(help, IDC_Label1), text, sizeof(text));
    g_seen.link = text;
    g_seen.ownerDisabled = !::IsWindowEnabled(g_helpOwner);
    ::PostMessageA(help, WM_COMMAND, MAKEWPARAM(IDC_AboutButton1, BN_CLICKED), 0);
}

TEST_F(TrayHostTest, HelpWithoutItsFileReportsItAndShowsTheBuiltInText)
{
    TfrmPlaceHolder& holder = Start({});
    g_seen = HelpWindowSeen();
    g_helpOwner = holder.Manager().Handle();
    // The timer must be set before the click, because Button1Click does not return until the help
    // window is closed. The modal message loop is what calls InspectHelp.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, &InspectHelp);
    {
        // The test program's folder has no about.txt.
        hwtest::CMessageBoxCatcher catcher;
        holder.Manager().Button1Click();
        ASSERT_EQ(catcher.Boxes().size(), 1u);
        // rfind with position 0 matches only at the start of the text, so this checks a prefix.
        EXPECT_EQ(catcher.Boxes()[0].text.rfind("Cannot open file \"", 0), 0u) << catcher.Boxes()[0].text;
        EXPECT_NE(catcher.Boxes()[0].text.find("about.txt\""), std::string::npos);
    }
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(g_seen.caption, "Larkspire Hushwire Blocker 2.0 Help");
    EXPECT_NE(g_seen.memo.find("Windows Messenger service"), std::string::npos) << g_seen.memo;
    EXPECT_EQ(g_seen.link, "http://www.larkspire.example/hushwire/");
    EXPECT_TRUE(g_seen.ownerDisabled) << "the help window is modal";
    EXPECT_TRUE(::IsWindowEnabled(holder.Manager().Handle()));
    EXPECT_EQ(::FindWindowA("TfrmAbout", nullptr), nullptr);
}

TEST(HelpText, LoadedWithWindowsLineEnds)
{
    hwtest::CTempFolder folder;
    const std::string path = folder.Path() + "about.txt";
    // One line already ends in "\r\n" and must stay as it is, not become "\r\r\n"; the other two
    // gain the "\r".
    hwtest::WriteTextFile(path, "first\nsecond\r\nthird\n");
    std::string text;
    DWORD error = 0;
    ASSERT_TRUE(hwguard::TfrmAbout::LoadHelpText(path, text, error));
    EXPECT_EQ(text, "first\r\nsecond\r\nthird\r\n");
    EXPECT_FALSE(hwguard::TfrmAbout::LoadHelpText(folder.Path() + "missing.txt", text, error));
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

} // namespace
