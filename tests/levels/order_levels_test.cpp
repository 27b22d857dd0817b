// The Order Levels dialog driven with real clicks: moving levels up and down, the enable
// rules of the two buttons, and what OK and Cancel leave in the page's collection.
#include "levels/order_levels.h"

#include "levels/settings_packing.h"
#include "level_test_support.h"
#include "support/caption_fit.h"
#include "support/modal_watcher.h"
#include "support/mouse_input.h"
#include "support/settings_writers.h"
#include "support/window_queries.h"

#include "resources/resource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using test::StoredLevel;

// The tree's labels in order, then the selected label and which moves are enabled:
// "ACBD sel=B up+ down+".
std::string Look(HWND dialog)
{
    const HWND tree = ::GetDlgItem(dialog, IDC_ORDER_LEVELS_TREE);
    const auto selected = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    std::string order, chosen = "-";
    for (auto item = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); item;
         item = reinterpret_cast<HTREEITEM>(
             ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
        char text[64] = {};
        TVITEMA query{};
        query.mask = TVIF_TEXT;
        query.hItem = item;
        query.pszText = text;
        query.cchTextMax = sizeof text;
        ::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
        order += text;
        if (item == selected)
            chosen = text;
    }
    const auto enabled = [&](int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) ? "+" : "-"; };
    return order + " sel=" + chosen + " up" + enabled(IDC_ORDER_LEVELS_UP) + " down" +
           enabled(IDC_ORDER_LEVELS_DOWN);
}

// The item's whole row in the tree's client area, or with label only its name.
RECT ItemRect(HWND tree, HTREEITEM item, bool label = false)
{
    RECT rect{};
    std::memcpy(&rect, &item, sizeof item);
    ::SendMessageA(tree, TVM_GETITEMRECT, label, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// The middle of the index-th item of the tree, or with below, half an item height under
// it; in screen coordinates.
POINT ItemPoint(HWND dialog, int index, bool below = false)
{
    const HWND tree = ::GetDlgItem(dialog, IDC_ORDER_LEVELS_TREE);
    auto item = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (int i = 0; i < index && item; ++i)
        item = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    // The name, where a press takes hold of the item.
    const RECT rect = ItemRect(tree, item, true);
    const int height = rect.bottom - rect.top;
    POINT point{(rect.left + rect.right) / 2, below ? rect.bottom + height / 2 : (rect.top + rect.bottom) / 2};
    ::ClientToScreen(tree, &point);
    return point;
}

// Waits (bounded) until the dialog looks as expected; the look it settled on.
std::string WaitForLook(HWND dialog, const std::string& expected)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string look = Look(dialog);
    while (look != expected && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        look = Look(dialog);
    }
    return look;
}

// Clicks the button as a user would and waits (bounded) until the dialog looks as
// expected; the look it settled on.
std::string ClickAndWait(HWND dialog, int id, const std::string& expected)
{
    test::ClickCentre(::GetDlgItem(dialog, id));
    return WaitForLook(dialog, expected);
}

// The dialog in front and given time to reach the display, so that the first click lands
// on it rather than on the screen behind.
void ShowReady(HWND dialog)
{
    ::SetForegroundWindow(dialog);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (::GetForegroundWindow() != dialog && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

struct Click {
    int button;
    const char* expected; // the look after the click
};

struct Outcome {
    bool shown = false;
    bool accepted = false;
    int selected = -1;
    int applied = -1;
    std::string first;              // the look when the dialog opened
    std::vector<std::string> looks; // after each click
};

class OrderLevels : public test::CleanSettingsTest {
protected:
    static void Store(const std::string& names) { test::StoreUserLevels(names); }
    static std::string Order(const CICLevelCollection& levels) { return test::SliderOrder(levels); }

    // Opens the dialog on levels, makes the clicks, then clicks finish (OK or Cancel).
    static Outcome Run(CICLevelCollection& levels, int selected, int applied, const std::vector<Click>& clicks,
                       int finish, const std::function<void(HWND)>& inspect = nullptr)
    {
        Outcome outcome;
        test::ModalWatcher watcher([] { return test::FindOwnedDialog(nullptr); }, [&](HWND dialog) {
            ShowReady(dialog);
            outcome.first = Look(dialog);
            if (inspect)
                inspect(dialog);
            for (const Click& click : clicks)
                outcome.looks.push_back(ClickAndWait(dialog, click.button, click.expected));
            test::ClickCentre(::GetDlgItem(dialog, finish));
        });
        COrderLevels dialog(levels, selected, applied);
        outcome.accepted = dialog.Run(nullptr);
        watcher.Join();
        outcome.shown = watcher.Found();
        outcome.selected = dialog.Selected();
        outcome.applied = dialog.Applied();
        return outcome;
    }

    static std::vector<std::string> Expected(const std::vector<Click>& clicks)
    {
        std::vector<std::string> looks;
        for (const Click& click : clicks)
            looks.push_back(click.expected);
        return looks;
    }

    test::TableBrowserSettings m_settings;
};

// The original level (not shown) sits between A and B, so every move also crosses the
// gap in the numbering.
TEST_F(OrderLevels, MovesUpAndDownAndOkGivesTheNewOrderBack)
{
    Store("AOBCD");
    CICLevelCollection levels(m_settings);
    const CICLevelRecord* firstRecord = levels.RecordAt(0);
    const std::vector<Click> clicks = {
        {IDC_ORDER_LEVELS_UP, "BACD sel=B up- down+"},
        {IDC_ORDER_LEVELS_DOWN, "ABCD sel=B up+ down+"},
        {IDC_ORDER_LEVELS_DOWN, "ACBD sel=B up+ down+"},
        {IDC_ORDER_LEVELS_DOWN, "ACDB sel=B up+ down-"},
        {IDC_ORDER_LEVELS_UP, "ACBD sel=B up+ down+"},
        {IDC_ORDER_LEVELS_DOWN, "ACDB sel=B up+ down-"},
    };
    const Outcome outcome = Run(levels, 1, 3, clicks, IDOK);
    ASSERT_TRUE(outcome.shown);
    EXPECT_EQ(outcome.first, "ABCD sel=B up+ down+");
    EXPECT_EQ(outcome.looks, Expected(clicks));
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.selected, 3) << "B went to the end";
    EXPECT_EQ(outcome.applied, 2) << "D moved up when B passed it";

    EXPECT_EQ(Order(levels), "ACDB");
    EXPECT_TRUE(levels.IsModified());
    EXPECT_EQ(levels.RecordAt(0), firstRecord) << "the records keep their identities";
    levels.SetShowOriginal(true);
    EXPECT_EQ(Order(levels), "AOCDB") << "the original level keeps its place among the others";
    EXPECT_TRUE(levels.RecordAt(1)->IsOriginal());
    EXPECT_EQ(test::ReadRawString(HKEY_CURRENT_USER, test::UserLevelPath(4), "Name"), "D")
        << "the dialog stores nothing; the page does on apply";
}

TEST_F(OrderLevels, CancelOrAnUnchangedOkLeavesTheCollectionAlone)
{
    Store("AOBCD");
    const struct {
        const char* label;
        std::vector<Click> clicks;
        int finish;
        bool accepted;
    } cases[] = {
        {"cancel after moves", {{IDC_ORDER_LEVELS_DOWN, "ABDC sel=C up+ down-"}, {IDC_ORDER_LEVELS_UP, "ABCD sel=C up+ down+"}},
         IDCANCEL, false},
        {"cancel after a move", {{IDC_ORDER_LEVELS_UP, "ACBD sel=C up+ down+"}}, IDCANCEL, false},
        {"OK without a move", {}, IDOK, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CICLevelCollection levels(m_settings);
        const Outcome outcome = Run(levels, 2, 0, c.clicks, c.finish);
        ASSERT_TRUE(outcome.shown);
        EXPECT_EQ(outcome.looks, Expected(c.clicks));
        EXPECT_EQ(outcome.accepted, c.accepted);
        EXPECT_EQ(outcome.selected, 2);
        EXPECT_EQ(outcome.applied, 0);
        EXPECT_EQ(Order(levels), "ABCD");
        EXPECT_FALSE(levels.IsModified());
    }
}

// Opened on the first or the last level, one of the moves is off from the start; with
// more levels than the tree shows, the selected one is scrolled to the top.
TEST_F(OrderLevels, OpensOnTheSelectedLevel)
{
    Store("OABCDEFGHIJKLM");
    const struct {
        int selected;
        const char* look;
    } cases[] = {
        {0, "ABCDEFGHIJKLM sel=A up- down+"},
        {12, "ABCDEFGHIJKLM sel=M up+ down-"},
        {3, "ABCDEFGHIJKLM sel=D up+ down+"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        CICLevelCollection levels(m_settings);
        int selectedTop = -1;
        const Outcome outcome = Run(levels, c.selected, 0, {}, IDCANCEL, [&](HWND dialog) {
            const HWND tree = ::GetDlgItem(dialog, IDC_ORDER_LEVELS_TREE);
            const auto caret = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
            selectedTop = ItemRect(tree, caret).top;
        });
        ASSERT_TRUE(outcome.shown);
        EXPECT_EQ(outcome.first, c.look);
        if (c.selected == 3) {
            EXPECT_EQ(selectedTop, 0) << "the selected level is the first one in view";
        }
    }
}

// Dropping on an item moves the dragged level to that item's index; just below the last
// item, to the end; the item right below the dragged one is no place to drop.
TEST_F(OrderLevels, DraggingALevelDropsItWhereTheMouseLetsGo)
{
    Store("AOBCD");
    CICLevelCollection levels(m_settings);
    const struct {
        int from, onto;
        bool below;
        const char* look;
    } drags[] = {
        {3, 0, false, "DABC sel=D up- down+"},
        {1, 3, true, "DBCA sel=A up+ down-"},
        {1, 2, false, "DBCA sel=B up+ down+"},
        {3, 1, false, "DABC sel=A up+ down+"},
    };
    std::vector<std::string> looks, expected;
    const Outcome outcome = Run(levels, 0, 3, {}, IDOK, [&](HWND dialog) {
        for (const auto& drag : drags) {
            test::DragFromTo(ItemPoint(dialog, drag.from), ItemPoint(dialog, drag.onto, drag.below));
            looks.push_back(WaitForLook(dialog, drag.look));
            expected.push_back(drag.look);
        }
    });
    ASSERT_TRUE(outcome.shown);
    EXPECT_EQ(looks, expected);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(Order(levels), "DABC");
    EXPECT_EQ(outcome.selected, 1) << "A, selected when the dialog opened";
    EXPECT_EQ(outcome.applied, 0) << "D, applied when the dialog opened";
}

// Each item shows the level picture beside the name, with room to spare around it.
TEST_F(OrderLevels, ItemsShowTheLevelPictureAndTheCaptionsFit)
{
    Store("AB");
    CICLevelCollection levels(m_settings);
    int pictureWidth = 0, pictureCount = 0, itemHeight = 0, textHeight = 0;
    std::string overflow;
    Run(levels, 0, 0, {}, IDCANCEL, [&](HWND dialog) {
        const HWND tree = ::GetDlgItem(dialog, IDC_ORDER_LEVELS_TREE);
        const auto pictures = reinterpret_cast<HIMAGELIST>(::SendMessageA(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
        int height = 0;
        if (pictures) {
            ::ImageList_GetIconSize(pictures, &pictureWidth, &height);
            pictureCount = ::ImageList_GetImageCount(pictures);
        }
        itemHeight = static_cast<int>(::SendMessageA(tree, TVM_GETITEMHEIGHT, 0, 0));
        const HDC dc = ::GetDC(tree);
        const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(tree, WM_GETFONT, 0, 0)));
        TEXTMETRICA metrics{};
        ::GetTextMetricsA(dc, &metrics);
        textHeight = metrics.tmHeight;
        ::SelectObject(dc, old);
        ::ReleaseDC(tree, dc);
        for (const int id : {IDC_ORDER_LEVELS_UP, IDC_ORDER_LEVELS_DOWN, IDOK, IDCANCEL})
            overflow += test::CaptionOverflow(::GetDlgItem(dialog, id), 8);
    });
    EXPECT_EQ(pictureWidth, 15);
    EXPECT_GE(pictureCount, 1);
    EXPECT_GE(itemHeight, textHeight + 8);
    EXPECT_EQ(overflow, "");
}

} // namespace
