/*
 * Follows a held popup through its query window, from the hand-off record to the closed or
 * released frame. The window tests fill a PopupHandoff, create the query window in a fake popup
 * frame and post it messages; pumping then lets it work. Results are read from the codes the frame
 * received, the popup log, the blocked count in the settings and the last popups of the fake
 * origin toolbar. Log and count carry on through the rounds of a loop, so later rounds build on
 * earlier ones.
 */
#include "fake_browser_windows.h"
#include "support/child_process.h"
#include "support/clean_lists.h"
#include "support/data_files.h"
#include "support/message_pump.h"
#include "support/modal_watcher.h"
#include "support/settings_writers.h"
#include "support/window_queries.h"

#include "foundation/copy_data.h"
#include "foundation/data_folder.h"
#include "foundation/messages.h"
#include "foundation/popup_handoff.h"
#include "foundation/popup_state_codes.h"
#include "foundation/settings.h"
#include "popup/decision/log_file.h"
#include "popup/decision/popup_category.h"
#include "popup/lists/site_lists.h"
#include "popup/query/sp_query_window.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr char kOrigin[] = "http://www.origin.example/page.html";
constexpr char kDestination[] = "http://ads.example/popup.html";

std::string TraceText()
{
    return test::ReadBytes(test::DataFile("awtrace.txt"));
}

// The band of the popup frame tells its query window where the popup goes.
void SendPopupNavigates(HWND query, const char* address)
{
    SendCopiedText(query, nullptr, kQueryPopupNavigates, address);
}

class QueryWindow : public test::CleanListsTest {
protected:
    void SetUp() override
    {
        CleanListsTest::SetUp();
        ::DeleteFileA(CLogFile::LogFilePath(false).c_str());
        // Comes after the deletion of the old log, so that a test doesn't find an earlier one's
        // records.
        CreateProcessLogFile();
        CreateSiteLists();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse; the log file is deleted only after the log object is gone.
        DestroySiteLists();
        DestroyProcessLogFile();
        ::DeleteFileA(CLogFile::LogFilePath(false).c_str());
        CleanListsTest::TearDown();
    }

    // The query window of the popup frame, carrying a hand-off from the origin toolbar,
    // started as the creation hook starts it.
    HWND StartHeldPopup(bool ask, const std::string& origin = kOrigin, const std::string& destination = kDestination,
                        HWND originWindow = nullptr)
    {
        PopupHandoff record;
        record.originWindow = originWindow ? originWindow : m_origin.toolbar();
        record.category = kCategoryAutomatic;
        record.ask = ask;
        record.originAddress = origin;
        record.destinationAddress = destination;
        const HWND query = CSPQueryWindow::CreateIn(m_popup.frame(), record);
        // An ASSERT can't be used in a function that returns a value, so a failed creation is
        // reported and the helper goes on. kQueryStart is posted, so it waits until the test
        // pumps, and what the test posts afterwards is handled after it.
        EXPECT_NE(query, nullptr);
        ::PostMessageA(query, PopupStateMsg(), kQueryStart, 0);
        return query;
    }

    std::vector<CLogFileRecord> LogRecords()
    {
        std::vector<CLogFileRecord> records;
        ProcessLogFile()->ReadEntries(100, records);
        return records;
    }

    static DWORD BlockedCount() { return ReadSetting(setting::BlockedCount); }

    test::FakePopupFrame m_popup;
    test::FakeOriginToolbar m_origin;
};

TEST_F(QueryWindow, SuppressedPopupIsRecordedOnceWhenItsBlankPageLoadsThenClosed)
{
    test::SetSettingDword(HKEY_CURRENT_USER, "CloseWaitTime", 300);
    const HWND query = StartHeldPopup(false);
    ::PostMessageA(query, PopupStateMsg(), kQueryBlankLoaded, 0);
    ASSERT_TRUE(test::PumpUntil([&] { return !m_popup.PopupStateCodes().empty(); }));

    EXPECT_EQ(m_popup.PopupStateCodes(), std::vector<WPARAM>{kFrameOkToActivate});
    EXPECT_EQ(BlockedCount(), 1u);
    const auto records = LogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].category, "Automatic");
    EXPECT_EQ(records[0].origin, kOrigin);
    EXPECT_EQ(records[0].destination, kDestination);
    // The log keeps the size as eight digits padded with zeros, while the hand-off checked below
    // holds 300 and 200 as plain numbers.
    EXPECT_EQ(records[0].width, "00000300");
    EXPECT_EQ(records[0].height, "00000200");

    ASSERT_EQ(m_origin.LastPopups().size(), 1u) << "the origin toolbar keeps it as last popup";
    const PopupHandoff& last = m_origin.LastPopups()[0];
    // The hand-off went in with ask false and no size set by the test; it reaches the toolbar with
    // ask true and the size filled in.
    EXPECT_TRUE(last.ask);
    EXPECT_TRUE(last.hasSize);
    EXPECT_EQ(last.category, static_cast<DWORD>(kCategoryAutomatic));
    EXPECT_EQ(last.originWindow, m_origin.toolbar());
    EXPECT_EQ(last.originAddress, kOrigin);
    EXPECT_EQ(last.destinationAddress, kDestination);
    EXPECT_EQ(last.width, 300u);
    EXPECT_EQ(last.height, 200u);

    // Where the popup goes next is not recorded a second time.
    SendPopupNavigates(query, "http://ads.example/next.html");
    ASSERT_TRUE(test::PumpUntil([&] { return m_popup.Closed(); }, 5s)) << "closed CloseWaitTime after loading";
    // The record was made when the page loaded; neither the later navigation nor the closing adds
    // to it.
    EXPECT_EQ(BlockedCount(), 1u);
    EXPECT_EQ(LogRecords().size(), 1u);
    EXPECT_EQ(m_origin.LastPopups().size(), 1u);
}

TEST_F(QueryWindow, SuppressedPopupWhosePageNeverLoadsClosesAfterTenSeconds)
{
    test::SetSettingDword(HKEY_CURRENT_USER, "CloseWaitTime", 100);
    StartHeldPopup(false);
    // A wait counted from the start would have ended within these two seconds. With the 12 seconds
    // below, 14 in all leave room for the ten-second close.
    test::PumpFor(2s);
    EXPECT_FALSE(m_popup.Closed()) << "CloseWaitTime counts only from the page load";
    ASSERT_TRUE(test::PumpUntil([&] { return m_popup.Closed(); }, 12s));
    const auto records = LogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].destination, kDestination);
    EXPECT_EQ(BlockedCount(), 1u);
}

TEST_F(QueryWindow, NavigationOfTheHiddenPopupRecordsWhereItGoes)
{
    // about:blank says nothing of where the popup goes, so the address of the navigation is
    // recorded in its place. Without the page-load message no code reaches the frame.
    const HWND query = StartHeldPopup(false, kOrigin, "about:blank");
    SendPopupNavigates(query, "http://ads.example/real.html");
    ASSERT_TRUE(test::PumpUntil([&] { return BlockedCount() == 1; }));
    const auto records = LogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].destination, "http://ads.example/real.html");
    EXPECT_TRUE(m_popup.PopupStateCodes().empty());
}

TEST_F(QueryWindow, AMeaninglessDestinationIsLoggedAsTheFramesToolbarShowsIt)
{
    const struct {
        const char* destination;
        const char* shown;
        const char* logged;
    } cases[] = {
        {"about:blank", "http://shown.example/page.html", "http://shown.example/page.html"},
        {"javascript:void(0)", "About:Blank%01%01http://shown.example/", "http://shown.example/"},
        {"blank", "", "blank"},
        {"about:blank%01%01http://prefixed.example/", "http://unasked.example/", "http://prefixed.example/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination);
        test::FakePopupFrame popup;
        popup.shownAddress = c.shown;
        PopupHandoff record{m_origin.toolbar(), kCategoryAutomatic, false, kOrigin, c.destination};
        const HWND query = CSPQueryWindow::CreateIn(popup.frame(), record);
        ::PostMessageA(query, PopupStateMsg(), kQueryBlankLoaded, 0);
        ASSERT_TRUE(test::PumpUntil([&] { return !popup.PopupStateCodes().empty(); }));
        const auto records = LogRecords();
        ASSERT_FALSE(records.empty());
        // The log keeps the records of earlier rounds, so the last one belongs to this round.
        EXPECT_EQ(records.back().destination, c.logged);
    }
}

TEST_F(QueryWindow, WithoutTheOriginToolbarThePopupIsStillLoggedAndCounted)
{
    // A destroyed window's handle is not null, so StartHeldPopup passes it on rather than falling
    // back to the fake toolbar.
    const HWND gone = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ::DestroyWindow(gone);
    const HWND query = StartHeldPopup(false, kOrigin, kDestination, gone);
    ::PostMessageA(query, PopupStateMsg(), kQueryBlankLoaded, 0);
    ASSERT_TRUE(test::PumpUntil([&] { return BlockedCount() == 1; }));
    EXPECT_EQ(LogRecords().size(), 1u);
    EXPECT_TRUE(m_origin.LastPopups().empty());
}

TEST(PopupFirstAddress, TheFrameOfThePopupGoesWhereThePopupWasToGo)
{
    // Addresses match in a normal form, in which port 80 of http drops out. Empty, blank and
    // javascript: destinations expect about:blank as the first page; a real destination doesn't
    // accept it, as the last row shows.
    const struct {
        const char* destination;
        const char* address;
        bool popup;
    } cases[] = {
        {kDestination, kDestination, true},
        {kDestination, "http://ads.example:80/popup.html", true}, // the decision's normal form
        {kDestination, "http://elsewhere.example/", false},
        {"about:blank", "about:blank", true},
        {"", "about:blank", true},
        {"javascript:void(0)", "about:blank", true},
        {"about:blank", "http://clicked.example/", false},
        {kDestination, "about:blank", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsFirstAddressOfPopup(c.destination, c.address), c.popup) << c.destination << " " << c.address;
}

TEST_F(QueryWindow, AFrameWhoseFirstPageIsNotThePopupIsLetGoUnrecorded)
{
    const HWND query = StartHeldPopup(false);
    // The result of the send is the query window's verdict: true while the first address matches
    // the hand-off, false when it doesn't. After the false one the query window goes away by
    // itself and the frame stays open.
    EXPECT_TRUE(SendCopiedText(query, nullptr, kQueryFirstNavigation, kDestination)) << "the popup itself";
    EXPECT_FALSE(SendCopiedText(query, nullptr, kQueryFirstNavigation, "http://clicked.example/"));
    ASSERT_TRUE(test::PumpUntil([&] { return !::IsWindow(query); }));
    EXPECT_EQ(m_popup.PopupStateCodes(), std::vector<WPARAM>{kFrameNotThePopup});
    EXPECT_FALSE(m_popup.Closed());
    EXPECT_EQ(BlockedCount(), 0u);
    EXPECT_TRUE(LogRecords().empty());
}

TEST_F(QueryWindow, TextsFromOtherThreadsAreNotTaken)
{
    // With about:blank as the destination, an accepted text would be recorded as in the test of
    // the hidden popup's navigation, so a count of 0 shows that it was refused.
    const HWND query = StartHeldPopup(false, kOrigin, "about:blank");
    // Another thread (as another program would) claims where the popup goes.
    std::thread other([&] { SendPopupNavigates(query, "http://forged.example/"); });
    // Pumping comes before the join: a message sent from another thread is delivered only while
    // this thread takes messages, so joining first could leave both waiting.
    test::PumpFor(500ms);
    other.join();
    // The old way, a pointer in a message, names memory that is not the window's to read.
    static const char forged[] = "http://forged.example/";
    ::PostMessageA(query, PopupStateMsg(), kQueryPopupNavigates, reinterpret_cast<LPARAM>(forged));
    test::PumpFor(200ms);
    EXPECT_EQ(BlockedCount(), 0u);
    EXPECT_TRUE(LogRecords().empty());
}

// Clicks a button of the query dialog's visible pane.
void ClickInQuery(HWND dialog, int id)
{
    // Only the first visible child is used; with none visible, nothing is clicked. The watcher's
    // thread calls this, and SendMessage returns once the dialog's thread has handled the click.
    for (HWND pane = ::GetWindow(dialog, GW_CHILD); pane; pane = ::GetWindow(pane, GW_HWNDNEXT)) {
        if (::IsWindowVisible(pane)) {
            ::SendMessageA(::GetDlgItem(pane, id), BM_CLICK, 0, 0);
            return;
        }
    }
}

TEST_F(QueryWindow, AskedPopupNoClosesAndLogsItYesLeavesItAndOnlyTraces)
{
    test::SetSettingDword(HKEY_CURRENT_USER, "Logging", 1);
    // No comes first: it leaves one record and a blocked count of 1, and the Yes round then
    // expects both unchanged.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        test::FakePopupFrame popup;
        // The trace keeps the first round's lines, so each round gets an origin of its own to
        // search for.
        const std::string origin = std::string("http://www.") + (yes ? "yes" : "no") + ".example/";
        PopupHandoff record{m_origin.toolbar(), kCategoryAutomatic, true, origin, kDestination};
        const HWND query = CSPQueryWindow::CreateIn(popup.frame(), record);
        ::PostMessageA(query, PopupStateMsg(), kQueryStart, 0);

        bool topmostWhileAsked = false;
        // Declared after the popup and the flag it uses, so its destructor joins the thread before
        // they are destroyed.
        test::ModalWatcher watcher([&] { return test::FindOwnedDialog(popup.frame(), names::kQueryDialogClass); },
                                   [&](HWND dialog) {
                                       // Read before the click, while the dialog is still open;
                                       // after a Yes the style is expected to be gone.
                                       topmostWhileAsked =
                                           (::GetWindowLongPtrA(popup.frame(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
                                       ClickInQuery(dialog, yes ? IDYES : IDNO);
                                   });
        // Done() makes sure the style has been read and the click sent. No then closes the frame,
        // whereas Yes only removes the query window, so either ends the wait.
        ASSERT_TRUE(test::PumpUntil([&] { return watcher.Done() && (popup.Closed() || !popup.QueryWindow()); }));
        ASSERT_TRUE(watcher.Found());
        EXPECT_TRUE(topmostWhileAsked);

        const std::string trace = TraceText();
        const std::string tail = " type Automatic, Origin Page " + origin + ", Dest Page " + kDestination + "\r\n";
        if (yes) {
            EXPECT_FALSE(popup.Closed());
            EXPECT_EQ(popup.QueryWindow(), nullptr) << "the query window closes itself";
            EXPECT_EQ(::GetWindowLongPtrA(popup.frame(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "no longer on top";
            EXPECT_NE(trace.find("  (QU) Allowed" + tail), std::string::npos);
            EXPECT_EQ(trace.find("(QU) Suppressed type Automatic, Origin Page " + origin), std::string::npos);
            EXPECT_EQ(BlockedCount(), 1u) << "only the No of the first round counted";
            EXPECT_EQ(LogRecords().size(), 1u);
        } else {
            EXPECT_TRUE(popup.Closed());
            EXPECT_NE(trace.find("  (QU) Suppressed" + tail), std::string::npos);
            EXPECT_EQ(BlockedCount(), 1u);
            const auto records = LogRecords();
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0].origin, origin);
        }
    }
}

TEST_F(QueryWindow, TheQueryAnswersAtOnceForAListedOrigin)
{
    // Allow runs first, so the count is still 0 there and 1 after the block round. The patterns
    // differ because the allow entry is still listed during the second round.
    for (const SiteListKind kind : {SiteListKind::Allow, SiteListKind::Block}) {
        const bool allowed = kind == SiteListKind::Allow;
        SCOPED_TRACE(allowed ? "allow list" : "block list");
        int index;
        ProcessSiteList(kind)->AddAndSave(allowed ? "*.listed-allow.example" : "*.listed-block.example",
                                          kCategoryAutomatic, index);
        test::FakePopupFrame popup;
        PopupHandoff record{m_origin.toolbar(), kCategoryAutomatic, true,
                            allowed ? "http://www.listed-allow.example/" : "http://www.listed-block.example/",
                            kDestination};
        const HWND query = CSPQueryWindow::CreateIn(popup.frame(), record);
        ::PostMessageA(query, PopupStateMsg(), kQueryStart, 0);
        ASSERT_TRUE(test::PumpUntil([&] { return popup.Closed() || !popup.QueryWindow(); }));
        EXPECT_EQ(popup.Closed(), !allowed);
        EXPECT_EQ(BlockedCount(), allowed ? 0u : 1u);
    }
}

TEST_F(QueryWindow, AnotherProcessBlockingTheOriginAnswersTheOpenQuery)
{
    const HWND query = StartHeldPopup(true, "http://www.late.example/page.html");
    // Starts at a value other than 0, so a child that never ran can't pass for one that succeeded.
    DWORD childExit = 999;
    test::ModalWatcher watcher([&] { return test::FindOwnedDialog(m_popup.frame(), names::kQueryDialogClass); },
                               [&](HWND) { childExit = test::RunChild("--child add-block *.late.example"); });
    ASSERT_TRUE(test::PumpUntil([&] { return m_popup.Closed(); }, 60s));
    // The popup may close before RunChild has returned, so childExit is read only after the join.
    watcher.Join();
    EXPECT_EQ(childExit, 0u);
    EXPECT_EQ(BlockedCount(), 1u);
    (void)query;
}

} // namespace
