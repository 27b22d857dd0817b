/*
 * Tests the full-screen question and the click warnings by answering real modal dialogs. The modal
 * call blocks the test's thread while a watcher thread finds the dialog, reads its controls and
 * presses its buttons. What the watcher sees goes into captured locals, which are checked only
 * after it has been joined.
 */
#include "support/clean_lists.h"
#include "support/modal_watcher.h"
#include "support/settings_writers.h"
#include "support/window_queries.h"

#include "foundation/settings.h"
#include "foundation/click_warning.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono_literals;

// The title keeps the watcher from answering some other dialog that happens to be open.
HWND FindDialogTitled(const char* title)
{
    const HWND dialog = test::FindOwnedDialog(nullptr);
    return dialog && test::WindowText(dialog) == title ? dialog : nullptr;
}

void Click(HWND dialog, int id)
{
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// Runs the modal work on this thread while the watcher answers the dialog of that title.
bool Answer(const char* title, const std::function<void()>& run, const std::function<void(HWND)>& act)
{
    test::ModalWatcher watcher([&] { return FindDialogTitled(title); }, act);
    run();
    // Also keeps title and the captured locals alive for as long as the watcher uses them.
    watcher.Join();
    return watcher.Found();
}

constexpr char kFullScreenTitle[] = "AdWarden Full Screen window detected";

class FullScreenQuestion : public test::CleanListsTest {};

// A stored 1 or 0 is a remembered Yes or No, and 2 means ask again. With no stored value
// "remember" is preselected, so a plain Yes stores 1; with 2 stored "ask again" is preselected, so
// the same Yes stores 2.
TEST_F(FullScreenQuestion, StoresTheAnswerAndAnswersTrueForYes)
{
    enum Action { kYes, kNo, kCaptionClose, kAskAgainThenYes };
    const struct {
        const char* label;
        bool storedBefore;
        Action action;
        bool answer;
        DWORD stored;
    } cases[] = {
        {"first time, Yes", false, kYes, true, 1},
        {"first time, No", false, kNo, false, 0},
        {"first time, closed", false, kCaptionClose, false, 0},
        {"Ask me again, Yes", false, kAskAgainThenYes, true, 2},
        {"asked before, Yes", true, kYes, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.storedBefore)
            test::SetSettingDword(HKEY_CURRENT_USER, "AskFS", 2);
        else
            DeleteSetting(setting::AskFS);
        bool rememberPreselected = false;
        bool askAgainPreselected = false;
        bool answer = false;
        const bool found = Answer(kFullScreenTitle, [&] { answer = AskFullScreen(); }, [&](HWND dialog) {
            rememberPreselected = ::IsDlgButtonChecked(dialog, IDC_REMEMBER_ANSWER) == BST_CHECKED;
            askAgainPreselected = ::IsDlgButtonChecked(dialog, IDC_ASK_AGAIN) == BST_CHECKED;
            switch (c.action) {
            case kYes:
                Click(dialog, IDYES);
                break;
            case kNo:
                Click(dialog, IDNO);
                break;
            // Closing from the caption counts as No, and with "remember" preselected it is stored
            // as 0.
            case kCaptionClose:
                ::PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
                break;
            case kAskAgainThenYes:
                // The click is sent, so the choice has changed before Yes ends the dialog.
                Click(dialog, IDC_ASK_AGAIN);
                Click(dialog, IDYES);
                break;
            }
        });
        ASSERT_TRUE(found);
        EXPECT_EQ(rememberPreselected, !c.storedBefore);
        EXPECT_EQ(askAgainPreselected, c.storedBefore);
        EXPECT_EQ(answer, c.answer);
        // The fallback matches no expected value, so a missing setting can't pass for a stored No,
        // 0.
        EXPECT_EQ(ReadSettingDword("AskFS", 0xFFFFFFFF), c.stored);
    }
}

// Three dialogs, two box states and three buttons give 18 runs. Even IDCANCEL must keep the box's
// state in Result.
TEST(ClickWarning, ResultIsTheDontAskBoxWhicheverButtonEndsIt)
{
    for (const UINT dialogId : {IDD_SCRIPT_CLICK_WARNING, IDD_WINDOWS_UPDATE_WARNING, IDD_OFFICE_UPDATE_WARNING}) {
        for (const bool check : {false, true}) {
            for (const int button : {IDYES, IDNO, IDCANCEL}) {
                // A new object for each run, so no result carries over.
                CClickWarning warning(dialogId);
                INT_PTR ended = 0;
                test::ModalWatcher watcher([] { return test::FindOwnedDialog(nullptr); }, [&](HWND dialog) {
                    if (check)
                        Click(dialog, IDC_DONT_ASK_AGAIN);
                    ::PostMessageA(dialog, WM_COMMAND, button, 0);
                });
                ended = warning.DoModal(nullptr);
                watcher.Join();
                EXPECT_EQ(ended, button);
                EXPECT_EQ(warning.Result(), check ? 1u : 0u) << dialogId << " " << button;
            }
        }
    }
}

TEST(ClickWarning, TheBannerTakesThePicturesSizeCentredAtTheTop)
{
    CClickWarning warning(IDD_SCRIPT_CLICK_WARNING);
    RECT banner{}, client{};
    test::ModalWatcher watcher([] { return test::FindOwnedDialog(nullptr); }, [&](HWND dialog) {
        ::GetWindowRect(::GetDlgItem(dialog, IDC_BANNER), &banner);
        ::MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&banner), 2);
        ::GetClientRect(dialog, &client);
        // Pressed last, because the rectangles can be read only while the dialog exists.
        Click(dialog, IDNO);
    });
    warning.DoModal(nullptr);
    watcher.Join();
    // Without a dialog both rectangles would still be all zeros.
    ASSERT_TRUE(watcher.Found());
    EXPECT_EQ(banner.right - banner.left, 240);
    EXPECT_EQ(banner.bottom - banner.top, 44);
    // Integer division rounds down: a client width of 301 puts the left edge at 30.
    EXPECT_EQ(banner.left, (client.right - 240) / 2);
}

} // namespace
