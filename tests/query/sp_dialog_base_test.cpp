/*
 * Runs a small dialog derived from CSPDialogBase, modally and modelessly, to pin down its close
 * button, F1 and mouse help, tooltips and text reading. The dialog's handlers note what reaches
 * them in public fields, which the modal test reads afterwards. The fixture's tests first call
 * Open, which gives the edit control the focus so that simulated keys arrive there, and TearDown
 * destroys the window. A watcher thread answers the message box that F1 opens.
 */
#include "foundation/messages.h"
#include "foundation/sp_dialog_base.h"
#include "foundation/utilities.h"
#include "resources/resource.h"
#include "support/keyboard_input.h"
#include "support/message_pump.h"
#include "support/modal_watcher.h"
#include "support/window_queries.h"
#include "test_dialogs.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Posted to the test dialog: record whether it is minimised, then post the next step.
constexpr UINT kProbeIconic = WM_APP + 10;

// Set modal and postAtInit before the dialog runs: OnInitDialog reads the one and OnCommand the
// other.
class CTestDialog : public winlib::MessageMapped<CTestDialog, CSPDialogBase> {
public:
    explicit CTestDialog(bool withToolTips) : MessageMapped(IDD_TEST_PLAIN), m_bToolTips(withToolTips) {}

    static const winlib::MessageTable<CTestDialog>& MessageMap()
    {
        static const winlib::MessageEntry<CTestDialog> entries[] = {
            {WM_INITDIALOG, &CTestDialog::OnInitDialog},
            {WM_COMMAND, &CTestDialog::OnCommand},
            {WM_CLOSE, &CTestDialog::OnClose},
            {kProbeIconic, &CTestDialog::OnProbeIconic},
        };
        static const auto table = winlib::MakeMessageTable(entries);
        return table;
    }

    // Posted to the dialog as soon as it exists (for modal runs).
    std::vector<std::pair<UINT, WPARAM>> postAtInit;
    std::vector<WORD> commands;
    int closeMessages = 0;
    bool wasIconic = false;
    bool modal = false;

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&)
    {
        SetDialogIcon();
        if (m_bToolTips) {
            CreateToolTips(false);
            AddToolTip(IDC_TEST_EDIT, IDS_TIP_ENTER_SOURCE);
        }
        // Posted, not sent, so the messages are handled in this order by the message loop once
        // initialisation has returned.
        for (const auto& [message, wParam] : postAtInit)
            ::PostMessageA(Handle(), message, wParam, 0);
        return TRUE;
    }
    LRESULT OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
    {
        if (HIWORD(wParam) == BN_CLICKED) // not the edit control's notifications
            commands.push_back(LOWORD(wParam));
        // EndDialog is only for a dialog run by DoModal; a modeless one leaves the command to the
        // base handling.
        if (modal && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK))
            EndDialog(LOWORD(wParam));
        else
            handled = false;
        return 0;
    }
    LRESULT OnClose(UINT, WPARAM, LPARAM, bool& handled)
    {
        ++closeMessages;
        handled = false;
        return 0;
    }
    LRESULT OnProbeIconic(UINT, WPARAM, LPARAM, bool&)
    {
        wasIconic = ::IsIconic(Handle()) != FALSE;
        return 0;
    }

    bool m_bToolTips;
};

TEST(SPDialogBase, TheCaptionCloseButtonActsAsCancelEvenWhenCancelIsDisabled)
{
    CTestDialog dialog(false);
    dialog.modal = true;
    // Other system commands keep their usual meaning; the low four bits of SC_CLOSE are
    // not looked at.
    dialog.postAtInit = {{WM_SYSCOMMAND, SC_MINIMIZE}, {kProbeIconic, 0}, {WM_SYSCOMMAND, SC_CLOSE | 0x3}};

    // SC_CLOSE is 0xF060, so the posted command is 0xF063, and masking it with 0xFFF0 gives
    // SC_CLOSE again. The probe is queued between the two commands because the dialog is gone once
    // the close has ended it.
    EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
    EXPECT_EQ(dialog.commands, std::vector<WORD>{IDCANCEL});
    EXPECT_EQ(dialog.closeMessages, 0) << "the close is handled before it becomes WM_CLOSE";
    EXPECT_TRUE(dialog.wasIconic);
}

class SPDialogBaseWindow : public testing::Test {
protected:
    void Open(bool withToolTips)
    {
        m_dialog = std::make_unique<CTestDialog>(withToolTips);
        ASSERT_NE(m_dialog->Create(nullptr), nullptr);
        ::ShowWindow(dialog(), SW_SHOW);
        ::SetForegroundWindow(dialog());
        ::SetFocus(::GetDlgItem(dialog(), IDC_TEST_EDIT));
        // Lets the activation and focus messages be handled before a test sends keys.
        test::PumpFor(100ms, dialog());
    }
    void TearDown() override
    {
        if (m_dialog)
            m_dialog->DestroyWindow();
    }
    HWND dialog() const { return m_dialog->Handle(); }
    HWND toolTip() const { return m_dialog->ToolTipWindow(); }

    std::unique_ptr<CTestDialog> m_dialog;
};

TEST_F(SPDialogBaseWindow, F1ShowsTheHelpNoticeOwnedByTheDialog)
{
    Open(true);
    std::string text, caption;
    // The box's modal loop runs on this thread, inside the PumpUntil below, so another thread has
    // to find the box and dismiss it.
    test::ModalWatcher watcher([this] { return test::FindOwnedDialog(dialog()); },
                               [&](HWND box) {
                                   text = test::MessageBoxText(box);
                                   caption = test::WindowText(box);
                                   test::SendKey(VK_F1, false);
                                   ::PostMessageA(box, WM_COMMAND, IDOK, 0);
                               });
    test::SendKey(VK_F1, true);
    // 15 seconds outlast the watcher's default limit of 10, so Done() turns true even when no box
    // appears.
    test::PumpUntil([&] { return watcher.Done(); }, 15s, dialog());
    // Releases the key also when no box came and the answer never ran.
    test::SendKey(VK_F1, false);
    watcher.Join();

    ASSERT_TRUE(watcher.Found());
    EXPECT_EQ(text, LoadResourceString(IDS_HELP_NOTICE));
    EXPECT_EQ(text, "To get help about a particular control, let your mouse linger over that control for a few seconds.");
    EXPECT_EQ(caption, "AdWarden");
}

TEST_F(SPDialogBaseWindow, WithoutToolTipsHelpDoesNothing)
{
    Open(false);
    ASSERT_EQ(toolTip(), nullptr);
    test::SendKey(VK_F1, true);
    // An absent box gives no signal to wait for, so a fixed time has to pass.
    test::PumpFor(300ms, dialog());
    const HWND box = test::FindOwnedDialog(dialog());
    test::SendKey(VK_F1, false);
    if (box)
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(box, nullptr);
}

TEST_F(SPDialogBaseWindow, HelpWithTheMouseOnAControlShowsItsTooltipAtOnce)
{
    Open(true);
    ASSERT_NE(toolTip(), nullptr);
    ASSERT_EQ(::SendMessageA(toolTip(), TTM_GETDELAYTIME, TTDT_INITIAL, 0), 1000);

    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = IDC_TEST_EDIT;
    info.hItemHandle = ::GetDlgItem(dialog(), IDC_TEST_EDIT);
    ::SendMessageA(dialog(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    // WM_HELP was sent, so its handler has finished: the initial delay has gone from 1000 to 0,
    // which lets the tooltip show without waiting. It has to be read before the next pumping,
    // during which the delay is restored.
    EXPECT_EQ(::SendMessageA(toolTip(), TTM_GETDELAYTIME, TTDT_INITIAL, 0), 0);
    EXPECT_EQ(test::FindOwnedDialog(dialog()), nullptr) << "no notice for help with the mouse";

    test::PumpFor(100ms, dialog());
    EXPECT_EQ(::SendMessageA(toolTip(), TTM_GETDELAYTIME, TTDT_INITIAL, 0), 1000) << "the delay comes back";
}

TEST_F(SPDialogBaseWindow, ToolTipsCarryTheirStringsWithTheStatedDelaysAndWidth)
{
    Open(true);
    const HWND tip = toolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(tip), 9999);
    EXPECT_EQ(::SendMessageA(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 30000);
    RECT rect{};
    ::GetWindowRect(dialog(), &rect);
    // Two thirds of the dialog's width in whole pixels: a width of 400 gives 800 / 3 = 266.
    EXPECT_EQ(::SendMessageA(tip, TTM_GETMAXTIPWIDTH, 0, 0), (rect.right - rect.left) * 2 / 3);

    ASSERT_EQ(::SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    char text[256] = {};
    TOOLINFOA tool{};
    // The size without the structure's last, reserved member, which common controls before version
    // 6 accept too.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = dialog();
    // A tool is looked up by the pair of hwnd and uId. Here uId is the control's window handle, so
    // the text comes back only if the tool was added with the same pair.
    tool.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(dialog(), IDC_TEST_EDIT));
    tool.lpszText = text;
    ::SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, "Enter the source URL here.");

    EXPECT_EQ(::SendMessageA(dialog(), WM_GETICON, ICON_BIG, 0) != 0, true) << "the add-on's icon";

    m_dialog->DestroyWindow();
    EXPECT_FALSE(::IsWindow(tip)) << "the tooltip goes with the dialog";
    EXPECT_EQ(m_dialog->ToolTipWindow(), nullptr);
}

TEST_F(SPDialogBaseWindow, GetItemTextTrimsBlanksOnly)
{
    Open(false);
    // Only spaces at the two ends go: tabs stay, and so does the space between two words. Three
    // spaces trim to an empty string.
    const struct {
        const char* stored;
        bool trim;
        const char* expected;
    } cases[] = {
        {"  word  ", true, "word"},
        {"  word  ", false, "  word  "},
        {"\tword\t", true, "\tword\t"},
        {"  two words ", true, "two words"},
        {"   ", true, ""},
        {"", true, ""},
    };
    for (const auto& c : cases) {
        ::SetDlgItemTextA(dialog(), IDC_TEST_EDIT, c.stored);
        EXPECT_EQ(m_dialog->GetItemText(IDC_TEST_EDIT, c.trim), c.expected) << "'" << c.stored << "'";
    }
    EXPECT_EQ(m_dialog->GetItemText(4242, true), "") << "a missing control";
}

} // namespace
