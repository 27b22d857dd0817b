/*
 * Checks which windows hear a notification, using real windows that record what they get, each
 * living on a thread of its own. NotifyInstances is called from the test's side, then NotifyCodes
 * reads what a window recorded. The toolbar can be read at once, but the two dialog windows may
 * still have the message in their queue, so SettlePosted has to run before their records are read.
 * ClearReceived takes no window: it empties one record shared by all of them.
 */
#include "foundation/notify.h"

#include "browser_frame.h"

#include "foundation/names.h"
#include "support/recording_window.h"
#include "support/window_thread.h"

#include <gtest/gtest.h>

namespace {

using test::CreateRecordingWindow;
using test::ReceivedBy;
using test::WindowThread;

HWND CreateTopLevel(const char* className)
{
    return CreateRecordingWindow(className, nullptr, WS_OVERLAPPED);
}

// Posts the marker after everything NotifyInstances may have posted and waits for it, so
// that a message not received by then was never posted.
void SettlePosted(HWND window)
{
    ASSERT_TRUE(::PostMessageA(window, test::kMarkerMessage, 0, 0));
    ASSERT_TRUE(test::WaitUntilReceived(window, test::kMarkerMessage));
}

// Gives the lParam of each notification the window recorded and also checks that wParam is 0, so a
// caller comparing the list covers both parameters.
std::vector<LPARAM> NotifyCodes(HWND window)
{
    std::vector<LPARAM> codes;
    for (const test::Received& received : ReceivedBy(window, NotifyMsg())) {
        EXPECT_EQ(received.wParam, 0u);
        codes.push_back(received.lParam);
    }
    return codes;
}

class NotifyInstancesTest : public testing::Test {
protected:
    // Cleared on both sides, so that neither an earlier test's messages nor this one's can be
    // counted in the wrong test.
    void SetUp() override { test::ClearReceived(); }
    void TearDown() override { test::ClearReceived(); }
};

TEST_F(NotifyInstancesTest, MessagesAreRegisteredUnderTheirStrings)
{
    EXPECT_EQ(NotifyMsg(), ::RegisterWindowMessageA(names::kNotifyMessage));
    EXPECT_EQ(PopupStateMsg(), ::RegisterWindowMessageA(names::kPopupStateMessage));
    EXPECT_EQ(DialogHelpMsg(), ::RegisterWindowMessageA(names::kDialogHelpMessage));
    // RegisterWindowMessage hands out 0xC000 to 0xFFFF and returns 0 on failure. Without this
    // bound, two failed registrations would compare equal above and pass.
    EXPECT_GE(NotifyMsg(), 0xC000u);
}

TEST_F(NotifyInstancesTest, EachCodeReachesItsWindowsInOtherThreads)
{
    WindowThread browser(CreateBrowserFrame);
    WindowThread queryDialog([] { return CreateTopLevel(names::kQueryDialogClass); });
    WindowThread exitQuestion([] { return CreateTopLevel(names::kExitQuestionClass); });
    const HWND toolbar = ToolbarOf(browser.window());
    ASSERT_NE(toolbar, nullptr);

    const struct {
        NotifyCode code;
        bool toToolbar;
        bool toQueryDialog;
        bool toExitQuestion;
    } cases[] = {
        {kNotifyReloadBlockList, true, true, false},
        {kNotifyReloadAllowList, true, true, false},
        {kNotifyRefreshEnabled, true, true, false},
        {kNotifyLogChanged, true, false, false},
        {kNotifyExitQuestionNo, false, false, true},
    };
    for (const auto& c : cases) {
        // Emptied for each row, so a list holds the codes of this row alone and an empty list
        // really means that the window was not told.
        test::ClearReceived();
        NotifyInstances(c.code);
        // The toolbar's send is synchronous: it has been handled when NotifyInstances returns.
        EXPECT_EQ(NotifyCodes(toolbar), c.toToolbar ? std::vector<LPARAM>{c.code} : std::vector<LPARAM>{})
            << "toolbar, code " << c.code;
        SettlePosted(queryDialog.window());
        SettlePosted(exitQuestion.window());
        EXPECT_EQ(NotifyCodes(queryDialog.window()),
                  c.toQueryDialog ? std::vector<LPARAM>{c.code} : std::vector<LPARAM>{})
            << "query dialog, code " << c.code;
        EXPECT_EQ(NotifyCodes(exitQuestion.window()),
                  c.toExitQuestion ? std::vector<LPARAM>{c.code} : std::vector<LPARAM>{})
            << "exit question, code " << c.code;
        EXPECT_TRUE(NotifyCodes(browser.window()).empty()) << "the frame itself is not told";
    }
}

TEST_F(NotifyInstancesTest, AHungToolbarDoesNotHangTheSender)
{
    // The held window exists before the call and is released only after the checks, so it stays
    // unresponsive for the whole send. The healthy toolbar must still get its code: giving up on
    // one window may not end the round.
    WindowThread hung(CreateBrowserFrame, /*hold=*/true);
    WindowThread healthy(CreateBrowserFrame);

    EXPECT_TRUE(test::FinishesWithin([] { NotifyInstances(kNotifyReloadBlockList); }, std::chrono::seconds(60)))
        << "NotifyInstances waited on a window whose thread does not answer";
    EXPECT_EQ(NotifyCodes(ToolbarOf(healthy.window())), std::vector<LPARAM>{kNotifyReloadBlockList});
    hung.Release();
}

TEST_F(NotifyInstancesTest, BrowserSettingChangeIsBroadcastToTopLevelWindows)
{
    WindowThread listener([] { return CreateTopLevel("AdwTestListener"); });
    BroadcastIESettingChange();
    ASSERT_TRUE(test::WaitUntilReceived(listener.window(), WM_SETTINGCHANGE));
    const auto received = ReceivedBy(listener.window(), WM_SETTINGCHANGE);
    // Exactly one message: a second broadcast would make other programs reload their settings
    // twice.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].wParam, 31u);
    EXPECT_EQ(received[0].text, "Software\\Microsoft\\Internet Explorer");
}

} // namespace
