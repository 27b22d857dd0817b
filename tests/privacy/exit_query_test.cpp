// The exit query driven from a watcher thread, as a user would answer it, and the band's
// exit cleanup with and without it.
#include "cache_seed.h"

#include "foundation/messages.h"
#include "foundation/names.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "privacy/cleanup_items.h"
#include "privacy/exit_cleanup.h"
#include "privacy/exit_query.h"
#include "resources/resource.h"
#include "support/modal_watcher.h"
#include "support/settings_writers.h"
#include "support/window_queries.h"
#include "winlib/dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace std::chrono_literals;

constexpr DWORD kForeignBit = 0x10000; // a bit of ExitCacheLogPrefs that is not the exit choices'

class ExitQueryTest : public test::CleanSettingsTest {
protected:
    // The query's window class is registered once for the whole suite, ahead of the first DoModal,
    // and FindQuery later picks the dialog out by that same class name.
    static void SetUpTestSuite()
    {
        winlib::Dialog::RegisterDialogClass(names::kExitQuestionClass, nullptr, ModuleInstance());
    }
    // The base fixture goes first so the settings are clean before the browsing traces are
    // emptied; TearDown undoes the two in the opposite order.
    void SetUp() override
    {
        test::CleanSettingsTest::SetUp();
        test::EmptyBrowsingTraces();
    }
    void TearDown() override
    {
        test::EmptyBrowsingTraces();
        test::CleanSettingsTest::TearDown();
    }

    static HWND FindQuery() { return test::FindOwnedDialog(nullptr, names::kExitQuestionClass); }

    // Runs the query on this thread while act answers it; the button it ended with.
    static INT_PTR RunQuery(const std::function<void(HWND)>& act, CExitQuery& query)
    {
        // The watcher has to exist before DoModal, which blocks this thread until the dialog ends.
        // act runs on the watcher's thread, so it reaches the dialog only through window messages
        // and queries.
        test::ModalWatcher watcher(FindQuery, act, 20s);
        const INT_PTR ended = query.DoModal(nullptr);
        // Locals that act fills in by reference may be read only after this join.
        watcher.Join();
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function
        // returning void.
        EXPECT_TRUE(watcher.Found());
        return ended;
    }
};

TEST_F(ExitQueryTest, CountdownShowsTheSecondsLeftAndAnswersNoByItself)
{
    // A wait below five seconds counts five.
    WriteSetting(setting::ExitWaitTime, 2);
    std::string shown;
    DWORD opened = 0;
    CExitQuery query;
    const INT_PTR ended = RunQuery(
        [&](HWND dialog) {
            // Stamped when the watcher has found the dialog, a little after it opened. That is why
            // the test asks for at least 4000 ms and not the full 5000.
            opened = ::GetTickCount();
            ::Sleep(400);
            shown = test::WindowText(::GetDlgItem(dialog, IDC_EXIT_COUNTDOWN));
        },
        query);
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x1000 gives
    // 0x1100, which is 4352 ms.
    const DWORD lasted = ::GetTickCount() - opened;

    EXPECT_EQ(IDNO, ended);
    EXPECT_EQ("AdWarden will answer \"No\" in 4 seconds.", shown);
    EXPECT_GE(lasted, 4000u);
    // No box was ticked, so the ask bit alone is expected in the stored value.
    EXPECT_EQ(cleanup_bit::kAskAtExit, ReadSetting(setting::ExitCacheLogPrefs)) << "No stores the boxes too";
}

// The click on the stop button is sent, not posted, so the dialog has handled it before the sleep
// begins. The sleep of 6.5 seconds then outlasts the wait of 5 seconds by 1.5.
TEST_F(ExitQueryTest, StopCountingWaitsForTheUser)
{
    WriteSetting(setting::ExitWaitTime, 5);
    bool openAfterWait = false;
    bool countdownVisible = true;
    CExitQuery query;
    const INT_PTR ended = RunQuery(
        [&](HWND dialog) {
            ::SendMessageA(::GetDlgItem(dialog, IDC_STOP_COUNTING), BM_CLICK, 0, 0);
            ::Sleep(6500);
            // Had the countdown gone on, the dialog would have answered No and closed by now.
            openAfterWait = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
            countdownVisible = ::IsWindowVisible(::GetDlgItem(dialog, IDC_EXIT_COUNTDOWN)) != FALSE;
            ::PostMessageA(dialog, WM_COMMAND, IDYES, 0);
        },
        query);
    EXPECT_TRUE(openAfterWait);
    EXPECT_FALSE(countdownVisible);
    EXPECT_EQ(IDYES, ended);
}

// The exceptions are there while cookies are to go; the user busy with them is not away,
// so the countdown starts again from the full wait once they close.
TEST_F(ExitQueryTest, TheExceptionsRestartTheCountdown)
{
    WriteSetting(setting::ExitWaitTime, 5);
    // The cookies bit makes the dialog open with the cookies box ticked, which the exceptions
    // button needs to be enabled.
    WriteSetting(setting::ExitCacheLogPrefs, cleanup_bit::kAskAtExit | cleanup_bit::kCookies);
    bool enabled = false;
    bool disabledWithoutCookies = false;
    bool exceptionsOpened = false;
    std::string afterExceptions;
    CExitQuery query;
    const INT_PTR ended = RunQuery(
        [&](HWND dialog) {
            const HWND button = ::GetDlgItem(dialog, IDC_COOKIE_EXCEPTIONS);
            enabled = ::IsWindowEnabled(button) != FALSE;
            ::SendMessageA(::GetDlgItem(dialog, IDC_DELETE_COOKIES), BM_CLICK, 0, 0);
            // The first click unticks cookies and must disable the button. The second click ticks
            // the box again, so the button can be used below.
            disabledWithoutCookies = !::IsWindowEnabled(button);
            ::SendMessageA(::GetDlgItem(dialog, IDC_DELETE_COOKIES), BM_CLICK, 0, 0);
            ::Sleep(3000);
            // The inner watcher starts before the command is posted, so it is already looking when
            // the exceptions open. Posting keeps this thread from waiting inside the handler while
            // that second dialog is up.
            test::ModalWatcher exceptions([] { return test::FindOwnedDialog(nullptr); },
                                          [](HWND found) { ::PostMessageA(found, WM_COMMAND, IDCANCEL, 0); });
            ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_COOKIE_EXCEPTIONS, BN_CLICKED),
                           reinterpret_cast<LPARAM>(button));
            exceptions.Join();
            exceptionsOpened = exceptions.Found();
            ::Sleep(300);
            // Without a restart about 3.3 of the 5 seconds would be gone and the text could no
            // longer say 4.
            afterExceptions = test::WindowText(::GetDlgItem(dialog, IDC_EXIT_COUNTDOWN));
            ::PostMessageA(dialog, WM_COMMAND, IDYES, 0);
        },
        query);
    EXPECT_EQ(IDYES, ended);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(disabledWithoutCookies);
    EXPECT_TRUE(exceptionsOpened);
    EXPECT_EQ("AdWarden will answer \"No\" in 4 seconds.", afterExceptions);
}

// Each case ticks cookies on top of the stored files choice. Yes and No both store the new set of
// boxes, "don't ask" takes kAskAtExit out of it, and Cancel leaves the old value even though both
// boxes were clicked. The foreign bit has to survive every answer.
TEST_F(ExitQueryTest, AnswersStoreTheBoxesAndKeepOtherBits)
{
    struct Case {
        const char* what;
        WORD button;
        bool dontAsk;
        DWORD stored; // expected ExitCacheLogPrefs after
    };
    const DWORD before = kForeignBit | cleanup_bit::kAskAtExit | cleanup_bit::kFiles;
    const Case cases[] = {
        {"Yes, still asking", IDYES, false,
         kForeignBit | cleanup_bit::kAskAtExit | cleanup_bit::kFiles | cleanup_bit::kCookies},
        {"Yes, don't ask again", IDYES, true, kForeignBit | cleanup_bit::kFiles | cleanup_bit::kCookies},
        {"No", IDNO, false, kForeignBit | cleanup_bit::kAskAtExit | cleanup_bit::kFiles | cleanup_bit::kCookies},
        {"Cancel stores nothing", IDCANCEL, true, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case may have rewritten the value, so each one starts again from the same
        // bits.
        WriteSetting(setting::ExitCacheLogPrefs, before);
        bool filesChecked = false;
        CExitQuery query;
        const INT_PTR ended = RunQuery(
            [&](HWND dialog) {
                // Read before any click, to show that the stored files bit ticks its box when the
                // dialog opens.
                filesChecked = ::IsDlgButtonChecked(dialog, IDC_DELETE_FILES) == BST_CHECKED;
                ::SendMessageA(::GetDlgItem(dialog, IDC_DELETE_COOKIES), BM_CLICK, 0, 0);
                if (c.dontAsk)
                    ::SendMessageA(::GetDlgItem(dialog, IDC_EXIT_DONT_ASK), BM_CLICK, 0, 0);
                ::PostMessageA(dialog, WM_COMMAND, c.button, 0);
            },
            query);
        EXPECT_TRUE(filesChecked);
        EXPECT_EQ(c.button, ended);
        EXPECT_EQ(c.stored, ReadSetting(setting::ExitCacheLogPrefs));
    }
}

// The query can also be ended without a button: the notify message carrying kNotifyExitQuestionNo
// in its LPARAM counts as No.
TEST_F(ExitQueryTest, ABandAttachingAnswersNo)
{
    CExitQuery query;
    const INT_PTR ended =
        RunQuery([](HWND dialog) { ::PostMessageA(dialog, NotifyMsg(), 0, kNotifyExitQuestionNo); }, query);
    EXPECT_EQ(IDNO, ended);
}

// The band's exit cleanup: which answers clear, and that the late pass follows them.
TEST_F(ExitQueryTest, ExitCleanupFollowsTheStoredChoicesAndTheAnswer)
{
    // Both bits are in every case that chooses anything; the typed addresses are the trace counted
    // after each pass.
    const DWORD late = cleanup_bit::kTypedAddresses | cleanup_bit::kRecentDocuments;
    struct Case {
        const char* what;
        DWORD prefs;
        bool hiddenPopup;
        WORD answer;      // 0: no query expected
        bool clearedAtExit;
        bool clearedLate;
    };
    // The two passes differ only for a hidden popup: RunAtExit leaves the addresses alone, yet
    // RunLate clears them. A No stops both passes.
    const Case cases[] = {
        {"not asking", late, false, 0, true, true},
        {"asking, Yes", late | cleanup_bit::kAskAtExit, false, IDYES, true, true},
        {"asking, No", late | cleanup_bit::kAskAtExit, false, IDNO, false, false},
        {"a hidden popup asks nothing", late | cleanup_bit::kAskAtExit, true, 0, false, true},
        {"nothing chosen", 0, false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSetting(setting::ExitCacheLogPrefs, c.prefs);
        test::SeedTypedAddresses({"http://typed.example/"});
        test::SeedRecentDocuments();
        // A new object for each case, since RunAtExit does its work only once per object.
        CExitCleanup cleanup;
        ExitSituation situation;
        situation.hiddenPopup = c.hiddenPopup;
        {
            // Where no query is expected, the watcher gives up after 1.5 seconds instead of 20, so
            // that those cases end quickly. The answer 0 is then never posted unless a query
            // wrongly appears.
            test::ModalWatcher watcher(FindQuery, [&](HWND dialog) { ::PostMessageA(dialog, WM_COMMAND, c.answer, 0); },
                                       c.answer ? 20000ms : 1500ms);
            cleanup.RunAtExit(situation);
            watcher.Join();
            EXPECT_EQ(c.answer != 0, watcher.Found());
        }
        EXPECT_EQ(c.clearedAtExit ? 0u : 1u, test::TypedAddressCount());
        cleanup.RunAtExit(situation); // at most once: a second call asks nothing more

        // Gives the late pass an address to clear even when the first pass emptied the list. In
        // the uncleared cases the count is still expected to be 1, so seeding must replace the
        // earlier address, not add to it.
        test::SeedTypedAddresses({"http://written.at.the.end.example/"});
        cleanup.RunLate();
        EXPECT_EQ(c.clearedLate ? 0u : 1u, test::TypedAddressCount());
        test::EmptyBrowsingTraces();
    }
}

TEST_F(ExitQueryTest, ExitCleanupClearsTheCountersItNames)
{
    // Two different non-zero values, so that clearing one counter can't be mistaken for clearing
    // or copying the other.
    WriteSetting(setting::BlockedCount, 7);
    WriteSetting(setting::AnnoyanceCount, 9);
    ClearExitItems(cleanup_bit::kBlockedCount, nullptr);
    EXPECT_EQ(0u, ReadSetting(setting::BlockedCount));
    EXPECT_EQ(9u, ReadSetting(setting::AnnoyanceCount));
    ClearExitItems(cleanup_bit::kAnnoyanceCount, nullptr);
    EXPECT_EQ(0u, ReadSetting(setting::AnnoyanceCount));
}

} // namespace
