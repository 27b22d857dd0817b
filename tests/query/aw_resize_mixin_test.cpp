/*
 * Checks how a dialog's controls follow its size. The first tests call the plain functions that
 * choose a resize mode, scale a rectangle and hold a dragged edge at the minimum size. The others
 * create a real dialog that hands its messages to the mixin: WM_INITDIALOG sets up the resizing,
 * WM_SIZE lays out the controls and WM_SIZING limits the drag. The fixture records every control's
 * rectangle before any resizing, and the tests compare later positions with that record.
 */
#include "foundation/aw_resize_mixin.h"
#include "foundation/sp_dialog_base.h"
#include "support/message_pump.h"
#include "support/window_queries.h"
#include "test_dialogs.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using namespace std::chrono_literals;

TEST(ResizeModeFor, ChoosesTheModeByClassAndStyle)
{
    // Class names appear in mixed letter case because Windows ignores case in them. The style
    // decides within a class: ES_MULTILINE turns an edit from stretching to scaling, only the
    // group box among the buttons scales, and sunken or framed statics stretch where plain ones
    // scale.
    const struct {
        const char* className;
        LONG style;
        ResizeMode mode;
    } cases[] = {
        {"Edit", ES_AUTOHSCROLL, kResizeStretch},
        {"EDIT", ES_MULTILINE | WS_VSCROLL, kResizeScale},
        {"RichEdit20A", 0, kResizeStretch},
        {"richedit", ES_MULTILINE, kResizeScale},
        {"Button", BS_PUSHBUTTON, kResizeMove},
        {"Button", BS_AUTOCHECKBOX, kResizeMove},
        {"button", BS_GROUPBOX, kResizeScale},
        {"Static", SS_LEFT, kResizeScale},
        {"STATIC", SS_LEFT | SS_SUNKEN, kResizeStretch},
        {"Static", SS_GRAYFRAME, kResizeStretch},
        {"Static", SS_ICON, kResizeScale},
        {"ComboBox", CBS_DROPDOWNLIST, kResizeStretch},
        {"ListBox", 0, kResizeScale},
        {"SysListView32", LVS_REPORT, kResizeScale},
        {"SysTreeView32", 0, kResizeScale},
        {"SysTabControl32", 0, kResizeScale},
        {"msctls_trackbar32", 0, kResizeMove},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResizeModeFor(c.className, c.style), c.mode) << c.className << " " << std::hex << c.style;
}

TEST(ScaleRect, RoundsEachScaledEdgeHalfUpAndKeepsFixedSizes)
{
    // 10 wide and 20 high. At 1.5 the edges 3, 5, 13 and 25 become 4.5, 7.5, 19.5 and 37.5, which
    // round to 5, 8, 20 and 38. Stretch keeps the height, so its bottom is 8 + 20 = 28; move keeps
    // the width too, so its right is 5 + 10 = 15.
    const RECT initial{3, 5, 13, 25};
    EXPECT_EQ(ScaleRect(initial, kResizeStretch, 1.5, 1.5), (RECT{5, 8, 20, 28}));
    EXPECT_EQ(ScaleRect(initial, kResizeMove, 1.5, 1.5), (RECT{5, 8, 15, 28}));
    EXPECT_EQ(ScaleRect(initial, kResizeScale, 1.5, 1.5), (RECT{5, 8, 20, 38}));
    EXPECT_EQ(ScaleRect(initial, kResizeScale, 1.0, 1.0), initial);
}

TEST(LimitSizingRect, MovesTheDraggedEdgeBackToTheMinimum)
{
    // In the first case 150 to 300 is 50 short of the minimum width, so the left edge goes back to
    // 100. With the top-left corner the height is also 20 short, and the top returns to 0. The
    // last case is larger than the minimum and must stay untouched.
    const struct {
        int edge;
        RECT proposed;
        RECT expected;
    } cases[] = {
        // Minimum 200 by 100. Left edges give way on the left, others on the right.
        {WMSZ_LEFT, {150, 0, 300, 100}, {100, 0, 300, 100}},
        {WMSZ_TOPLEFT, {150, 20, 300, 100}, {100, 0, 300, 100}},
        {WMSZ_BOTTOMLEFT, {150, 0, 300, 50}, {100, 0, 300, 100}},
        {WMSZ_RIGHT, {100, 0, 250, 100}, {100, 0, 300, 100}},
        {WMSZ_TOPRIGHT, {100, 50, 250, 100}, {100, 0, 300, 100}},
        {WMSZ_BOTTOMRIGHT, {100, 0, 250, 80}, {100, 0, 300, 100}},
        {WMSZ_BOTTOM, {100, 0, 300, 80}, {100, 0, 300, 100}},
        {WMSZ_TOP, {100, 30, 300, 100}, {100, 0, 300, 100}},
        {WMSZ_LEFT, {0, 0, 300, 150}, {0, 0, 300, 150}},
    };
    for (const auto& c : cases) {
        RECT rect = c.proposed;
        LimitSizingRect(c.edge, rect, 200, 100);
        EXPECT_EQ(rect, c.expected) << "edge " << c.edge;
    }
}

// A dialog that joins the message map to the mixin and keeps what AdjustLayout was given, so that
// the tests can look at it afterwards.
class CResizeTestDialog : public winlib::MessageMapped<CResizeTestDialog, CSPDialogBase>, public CAWResizeMixin {
public:
    CResizeTestDialog() : MessageMapped(IDD_TEST_RESIZABLE) {}

    static const winlib::MessageTable<CResizeTestDialog>& MessageMap()
    {
        // Static locals are built on the first call and outlive it, so the reference returned
        // stays valid.
        static const winlib::MessageEntry<CResizeTestDialog> entries[] = {
            {WM_INITDIALOG, &CResizeTestDialog::OnInitDialog},
            {WM_SIZE, &CResizeTestDialog::OnSize},
            {WM_SIZING, &CResizeTestDialog::OnSizing},
        };
        static const auto table = winlib::MakeMessageTable(entries);
        return table;
    }

    size_t adjustedCount = 0;
    int adjustedCx = 0;
    int adjustedCy = 0;
    // A control whose computed rectangle AdjustLayout replaces; 0 for none.
    int overrideId = 0;
    RECT overrideRect{};

protected:
    // Runs after the new rectangles are computed and before the controls are moved. The entries
    // come by reference, so a rectangle changed here is the one the control gets.
    void AdjustLayout(std::vector<LayoutEntry>& entries, int cx, int cy) override
    {
        adjustedCount = entries.size();
        adjustedCx = cx;
        adjustedCy = cy;
        for (LayoutEntry& entry : entries) {
            if (entry.controlId == overrideId)
                entry.rect = overrideRect;
        }
    }

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&)
    {
        // The child controls already exist when WM_INITDIALOG arrives, and none has been resized
        // yet, so their present rectangles can serve as the initial layout.
        InitResize(Handle());
        return TRUE;
    }
    LRESULT OnSize(UINT, WPARAM, LPARAM lParam, bool&)
    {
        // WM_SIZE carries the size of the client area, width in the low word and height in the
        // high word, not that of the window.
        ResizeControls(LOWORD(lParam), HIWORD(lParam));
        return 0;
    }
    LRESULT OnSizing(UINT, WPARAM wParam, LPARAM lParam, bool&)
    {
        // For WM_SIZING, lParam points to the proposed window rectangle in screen coordinates. It
        // is corrected in place, and TRUE tells Windows that the message was handled.
        LimitSizing(static_cast<int>(wParam), reinterpret_cast<RECT*>(lParam));
        return TRUE;
    }
};

// Has to name every child of the dialog template: the count is compared with the number of layout
// entries, so a control added to the template must be added here too.
const int kControls[] = {IDC_TEST_LABEL, IDC_TEST_EDIT,  IDC_TEST_COMBO,  IDC_TEST_LIST, IDC_TEST_NOTES,
                         IDC_TEST_GROUP, IDC_TEST_SUNKEN, IDC_TEST_HIDDEN, IDC_TEST_BUTTON};

class ResizableDialog : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(m_dialog.Create(nullptr), nullptr);
        ::ShowWindow(m_dialog.Handle(), SW_SHOWNA);
        ::GetWindowRect(m_dialog.Handle(), &m_window);
        ::GetClientRect(m_dialog.Handle(), &m_client);
        // Taken before any test changes the size; all later expectations are worked out from these
        // rectangles.
        for (int id : kControls)
            m_initial[id] = ControlRect(id);
    }
    void TearDown() override { m_dialog.DestroyWindow(); }

    // Gives the rectangle in the dialog's client coordinates, so results do not depend on where
    // the window stands on the screen.
    RECT ControlRect(int id) const
    {
        RECT rect{};
        ::GetWindowRect(::GetDlgItem(m_dialog.Handle(), id), &rect);
        ::MapWindowPoints(HWND_DESKTOP, m_dialog.Handle(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    void SizeWindow(int width, int height)
    {
        ::SetWindowPos(m_dialog.Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Lets messages that the resizing has queued be handled before a test reads the controls.
        test::PumpFor(50ms);
    }
    int WindowWidth() const { return m_window.right - m_window.left; }
    int WindowHeight() const { return m_window.bottom - m_window.top; }

    CResizeTestDialog m_dialog;
    // The initial window rectangle in screen coordinates, frame included; m_client is the client
    // area, whose left and top are 0.
    RECT m_window{};
    RECT m_client{};
    std::map<int, RECT> m_initial;
};

TEST_F(ResizableDialog, DoubleWidthScalesByModeAndTheInitialSizeRestoresEveryControlExactly)
{
    // The frame keeps its width, so adding one client width to the window doubles the client area:
    // with a client of 300 in a window of 316, the new window is 616 and its client 600.
    SizeWindow(WindowWidth() + m_client.right, WindowHeight());
    RECT client{};
    ::GetClientRect(m_dialog.Handle(), &client);
    ASSERT_EQ(client.right, 2 * m_client.right);
    ASSERT_EQ(client.bottom, m_client.bottom);

    EXPECT_EQ(m_dialog.adjustedCount, std::size(kControls)) << "one entry per child";
    EXPECT_EQ(m_dialog.adjustedCx, client.right);
    EXPECT_EQ(m_dialog.adjustedCy, client.bottom);

    const auto doubled = [](const RECT& r) { return RECT{2 * r.left, r.top, 2 * r.right, r.bottom}; };
    // Only the left edge doubles and the width is kept: a button from 10 to 60 goes to 20 to 70.
    const auto moved = [](const RECT& r) { return RECT{2 * r.left, r.top, 2 * r.left + (r.right - r.left), r.bottom}; };
    // Scaled and stretched controls both double when only the width changes.
    for (int id : {IDC_TEST_LIST, IDC_TEST_NOTES, IDC_TEST_GROUP, IDC_TEST_LABEL, IDC_TEST_EDIT, IDC_TEST_COMBO,
                   IDC_TEST_SUNKEN, IDC_TEST_HIDDEN})
        EXPECT_EQ(ControlRect(id), doubled(m_initial[id])) << "control " << id;
    EXPECT_EQ(ControlRect(IDC_TEST_BUTTON), moved(m_initial[IDC_TEST_BUTTON])) << "push buttons keep their size";

    // Taller as well: single-line edits and combo boxes keep their height, the list grows.
    SizeWindow(WindowWidth() + m_client.right, WindowHeight() + m_client.bottom);
    // Both directions are doubled now, so a height that stays the same comes from the control's
    // mode and not from an unchanged dialog.
    const RECT edit = ControlRect(IDC_TEST_EDIT);
    EXPECT_EQ(edit.bottom - edit.top, m_initial[IDC_TEST_EDIT].bottom - m_initial[IDC_TEST_EDIT].top);
    const RECT list = ControlRect(IDC_TEST_LIST);
    EXPECT_EQ(list, (RECT{2 * m_initial[IDC_TEST_LIST].left, 2 * m_initial[IDC_TEST_LIST].top,
                          2 * m_initial[IDC_TEST_LIST].right, 2 * m_initial[IDC_TEST_LIST].bottom}));
    const RECT button = ControlRect(IDC_TEST_BUTTON);
    EXPECT_EQ(button.right - button.left, m_initial[IDC_TEST_BUTTON].right - m_initial[IDC_TEST_BUTTON].left);

    // Odd sizes in between must not leave rounding behind.
    SizeWindow(WindowWidth() + 37, WindowHeight() + 23);
    // Works only if each layout starts from the initial rectangles. Scaled from the current ones,
    // an edge at 21 that is halved and doubled again would come out as 22.
    SizeWindow(WindowWidth(), WindowHeight());
    for (int id : kControls)
        EXPECT_EQ(ControlRect(id), m_initial[id]) << "control " << id;
}

TEST_F(ResizableDialog, AdjustLayoutMayChangeTheLayoutBeforeItIsApplied)
{
    m_dialog.overrideId = IDC_TEST_BUTTON;
    // A fixed rectangle, not a scaled one: the button must land on it exactly, whatever the mixin
    // computed.
    m_dialog.overrideRect = RECT{4, 6, 44, 26};
    // Any change of size will do; it is needed only to make the dialog lay out its controls.
    SizeWindow(WindowWidth() + 10, WindowHeight());
    EXPECT_EQ(ControlRect(IDC_TEST_BUTTON), m_dialog.overrideRect);
}

TEST_F(ResizableDialog, SizingBelowTheInitialSizeIsRefused)
{
    // The window still has its initial size, which is also the minimum, so a proposal 50 pixels
    // narrower is too small. The dragged left edge has to return while the right edge stays put.
    RECT proposed = m_window;
    proposed.left += 50; // the user drags the left edge inward
    ::SendMessageA(m_dialog.Handle(), WM_SIZING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&proposed));
    EXPECT_EQ(proposed.left, m_window.left);
    EXPECT_EQ(proposed.right, m_window.right);
}

} // namespace
