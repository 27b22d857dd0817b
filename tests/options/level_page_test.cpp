// The Irritation levels page in the real sheet, used with real clicks and keys: how the
// switch buttons step, deleting a level below the applied one, and what OK, Cancel and an
// empty name leave behind. Also the stepping rules on their own.
#include "sheet_driver.h"

#include "foundation/names.h"
#include "foundation/settings.h"
#include "options/adwarden_prop_sheet.h"
#include "options/ic_level_page.h"
#include "options/level_switch_rules.h"
#include "resources/resource.h"
#include "support/clean_lists.h"
#include "support/keyboard_input.h"
#include "support/message_box_answerer.h"
#include "support/mouse_input.h"
#include "support/settings_writers.h"
#include "tests/levels/level_test_support.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using S = SwitchState;
using L = LevelSwitch;

TEST(LevelSwitchRules, EachSwitchStepsThroughItsCycle)
{
    // Two-way switches do not all turn the same way: after NoChange, Scripts goes to Off but
    // Images goes to On.
    const struct {
        L id;
        bool browser6;
        std::vector<S> cycle; // from the first state, back to it
    } cases[] = {
        {L::Scripts, true, {S::Off, S::On, S::NoChange, S::Off}},
        {L::UselessWarnings, true, {S::Off, S::On, S::NoChange, S::Off}},
        {L::Images, true, {S::On, S::Off, S::NoChange, S::On}},
        {L::MetaRefresh, false, {S::On, S::Off, S::NoChange, S::On}},
        {L::Popups, true, {S::Allow, S::Block, S::Ask, S::NoChange, S::Allow}},
        {L::Cookies, false, {S::Allow, S::Block, S::Ask, S::NoChange, S::Allow}},
        // From version 6 on the browser asks about cookies itself no more.
        {L::Cookies, true, {S::Allow, S::Block, S::NoChange, S::Allow}},
    };
    for (const auto& c : cases) {
        // The last digit of the trace number is the browser flag, the digits before it the switch.
        SCOPED_TRACE(static_cast<int>(c.id) * 10 + c.browser6);
        // Each list ends with its first state again, so the step back to the start is checked as
        // well.
        for (size_t i = 0; i + 1 < c.cycle.size(); ++i)
            EXPECT_EQ(NextLevelSwitchState(c.id, c.cycle[i], c.browser6), c.cycle[i + 1]) << "step " << i;
    }
    EXPECT_EQ(NextLevelSwitchState(L::Cookies, S::Ask, true), S::NoChange) << "a stored ask leaves the cycle";
    EXPECT_EQ(NextLevelSwitchState(L::Scripts, S::Block, true), S::On) << "block counts as off";
}

TEST(LevelSwitchRules, TextIsCommandPlusStatePlusAThousand)
{
    // NoChange counts as 2, so 10000 + 2 + 1000 gives 11002; Block counts as 3, so 10044 gives
    // 11047. For meta refresh on an old browser Off (0) is replaced by On (1), which gives 11053
    // instead of 11052.
    EXPECT_EQ(LevelSwitchTextId(10000, L::Scripts, S::NoChange, true), 11002u);
    EXPECT_EQ(LevelSwitchTextId(10044, L::Cookies, S::Block, true), 11047u);
    EXPECT_EQ(LevelSwitchTextId(10052, L::MetaRefresh, S::Off, true), 11052u);
    EXPECT_EQ(LevelSwitchTextId(10052, L::MetaRefresh, S::Off, false), 11053u) << "always on before version 6";
}

TEST(LevelSwitchRules, APointOnTheSliderNamesTheNearestPosition)
{
    // Four positions over a channel from 10 to 100 lie 30 apart, at 10, 40, 70 and 100. The border
    // between the first two is 25, so 24 gives 0 and 26 gives 1. Left of the channel the answer is
    // -1, right of it the number of positions.
    const struct {
        int x;
        int expected;
    } cases[] = {
        {10, 0}, {24, 0}, {26, 1}, {40, 1}, {69, 2}, {100, 3}, {9, -1}, {101, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SliderIndexAt(c.x, 10, 100, 4), c.expected) << c.x;
    // A single position leaves no gap to divide the channel by, so the whole width belongs to it.
    // With no positions at all the answer is -1.
    EXPECT_EQ(SliderIndexAt(50, 10, 100, 1), 0);
    EXPECT_EQ(SliderIndexAt(50, 10, 100, 0), -1);
}

class LevelPage : public test::CleanListsTest {
protected:
    // Slider A B C D (the original level is not shown), C applied.
    void SetUp() override
    {
        CleanListsTest::SetUp();
        test::StoreUserLevels("AOBCD");
        // The stored number counts the hidden original level too: in A O B C D, C is 3, while on
        // the slider it is position 2.
        test::SetSettingDword(HKEY_CURRENT_USER, "CurrentLevel", 3);
    }

    // Takes the switch writes in place of the browser and keeps them in a list, so a test can tell
    // whether a level was carried out.
    test::TableBrowserSettings m_settings;
};

// The texts beside the buttons, as the page shows them now.
std::string SwitchText(test::SheetDriver& driver, int row)
{
    // The text controls have consecutive ids by row. Popups are row 0 and cookies row 12, an order
    // unrelated to that of the button commands.
    return driver.Text(IDC_LEVEL_SWITCH_TEXT + row);
}

TEST_F(LevelPage, SwitchButtonsStepAndOkStoresAndAppliesTheLevel)
{
    // Declared before the sheet, which holds a pointer to it, so that it outlives the sheet and
    // can still be examined after closing.
    CICLevelCollection levels(m_settings);
    CAdwardenPropSheet sheet(CAdwardenPropSheet::kAllPages, &levels);
    std::vector<std::string> cookies, popups;
    std::string firstTab, name;
    // Texts are copied out while the sheet is open and compared afterwards, when its controls are
    // gone.
    ASSERT_TRUE(test::RunSheet(sheet, [&](test::SheetDriver& driver) {
        firstTab = driver.PageCaption();
        name = driver.Text(IDC_LEVEL_NAME);
        // Four clicks take popups once round, back to Ask. Cookies leave Ask with the first click
        // and cannot return to it on this browser, so the other three make a full round that ends
        // on NoChange.
        for (int i = 0; i < 4; ++i) {
            driver.Click(10044);
            cookies.push_back(SwitchText(driver, 12));
            driver.Click(10048);
            popups.push_back(SwitchText(driver, 0));
        }
        driver.Press(IDOK);
    }));
    EXPECT_EQ(firstTab, "Irritation levels");
    EXPECT_EQ(name, "C");
    // Stored as "on", that is "ask", both leave for "no change".
    EXPECT_EQ(cookies, (std::vector<std::string>{"Cookie setting will not be changed.", "Cookies will be accepted.",
                                                 "Cookies will be blocked.", "Cookie setting will not be changed."}));
    EXPECT_EQ(popups, (std::vector<std::string>{"Popup setting will not be changed.", "Popups will be allowed.",
                                                "Popups will be blocked.", "Ask about each popup."}));
    EXPECT_EQ(levels.RecordAt(2)->Switch(L::Cookies), S::NoChange);
    EXPECT_EQ(levels.RecordAt(2)->Switch(L::Popups), S::Ask);
    EXPECT_EQ(ReadSettingDword("CurrentLevel", 0), 3u);
    // A second collection reads the levels from the store again, so the check below does not rest
    // on what the first one has in memory.
    test::TableBrowserSettings fresh;
    CICLevelCollection stored(fresh);
    EXPECT_EQ(stored.RecordAt(2)->Switch(L::Popups), S::Ask) << "the level keys hold the change";
    // Applying a level can write many switches, so the list is searched for the popup entry
    // without relying on its place.
    bool popupsWritten = false;
    for (const auto& write : m_settings.writes)
        popupsWritten = popupsWritten || (write.first == L::Popups && write.second == S::Ask);
    EXPECT_TRUE(popupsWritten) << "the level was carried out";
}

TEST_F(LevelPage, DeletingTheLevelBeforeTheAppliedOneKeepsItApplied)
{
    CICLevelCollection levels(m_settings);
    CAdwardenPropSheet sheet(CAdwardenPropSheet::kAllPages, &levels);
    // The cast is unchecked and holds only while the levels page is the first page of the sheet.
    auto& page = static_cast<CICLevelPage&>(sheet.PageAt(0));
    test::MessageBoxAnswerer answerer(IDYES, "AdWarden");
    int appliedBefore = -1, appliedAfter = -1, selectedAfter = -1;
    std::string shownBefore, shownAfter;
    ASSERT_TRUE(test::RunSheet(sheet, [&](test::SheetDriver& driver) {
        appliedBefore = page.Applied();
        // One step left on the slider, with the keyboard: B.
        driver.Click(IDC_LEVEL_SLIDER);
        // The click gives the slider the focus but may also move it. Home goes to A from wherever
        // it stands, and one step right is then B.
        test::TapKey(VK_HOME);
        test::TapKey(VK_RIGHT);
        // Keys are handled by the sheet in its own time, so wait for the name to change. A timeout
        // is not checked here; it shows up in the comparison of shownBefore.
        test::WaitUntil([&] { return driver.Text(IDC_LEVEL_NAME) == "B"; });
        shownBefore = driver.Text(IDC_LEVEL_NAME);
        driver.Click(IDC_LEVEL_DELETE);
        test::WaitUntil([&] { return driver.Text(IDC_LEVEL_NAME) != "B"; });
        appliedAfter = page.Applied();
        selectedAfter = page.Selected();
        shownAfter = driver.Text(IDC_LEVEL_NAME);
        driver.Press(IDCANCEL);
    }));
    EXPECT_EQ(appliedBefore, 2);
    EXPECT_EQ(shownBefore, "B");
    // Without B the slider is A C D, so the applied position has to drop from 2 to 1 to stay on C.
    EXPECT_EQ(appliedAfter, 1) << "C moved down one place and stays the applied level";
    EXPECT_EQ(selectedAfter, 1);
    EXPECT_EQ(shownAfter, "C");
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text, "Are you sure you want to delete the selected level?");
    // The deletion stayed within the page: after Cancel the collection still has B.
    EXPECT_EQ(test::SliderOrder(levels), "ABCD") << "Cancel gives nothing back";
}

TEST_F(LevelPage, AnEmptyNameIsRefusedAndCancelLeavesTheLevelsAlone)
{
    // Taken before the collection and the sheet exist, so anything either of them writes to the
    // settings key shows up as a difference.
    const test::RegistryPicture before = test::PictureOfKey(HKEY_CURRENT_USER, names::kSettingsKey);
    CICLevelCollection levels(m_settings);
    CAdwardenPropSheet sheet(CAdwardenPropSheet::kAllPages, &levels);
    test::MessageBoxAnswerer answerer(IDOK, "AdWarden");
    bool open = false;
    ASSERT_TRUE(test::RunSheet(sheet, [&](test::SheetDriver& driver) {
        // Several kinds of edit, a switch, a new level, all switches off and an empty name, give
        // Cancel something of each to drop.
        driver.Click(10000);
        driver.Click(IDC_LEVEL_NEW);
        driver.Click(IDC_LEVEL_ALL_OFF);
        driver.Type(IDC_LEVEL_NAME, "");
        driver.Press(IDOK);
        test::WaitUntil([&] { return !answerer.Seen().empty(); });
        // Read once the message has been seen and before Cancel, so it tells whether the refused
        // OK left the sheet open.
        open = driver.IsOpen();
        driver.Press(IDCANCEL);
    }));
    EXPECT_TRUE(open);
    ASSERT_FALSE(answerer.Seen().empty());
    EXPECT_EQ(answerer.Seen()[0].text, "You must enter a name for each level.");
    EXPECT_EQ(test::PictureOfKey(HKEY_CURRENT_USER, names::kSettingsKey), before);
    EXPECT_EQ(test::SliderOrder(levels), "ABCD");
    // Neither the refused OK nor Cancel may carry out a level.
    EXPECT_TRUE(m_settings.writes.empty());
}

TEST_F(LevelPage, TheSlidersTipNamesTheLevelUnderTheMouse)
{
    CICLevelCollection levels(m_settings);
    CAdwardenPropSheet sheet(CAdwardenPropSheet::kAllPages, &levels);
    auto& page = static_cast<CICLevelPage&>(sheet.PageAt(0));
    std::vector<std::string> tips;
    ASSERT_TRUE(test::RunSheet(sheet, [&](test::SheetDriver& driver) {
        const HWND slider = driver.Item(IDC_LEVEL_SLIDER);
        RECT channel{}, client{};
        ::SendMessageA(slider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
        ::GetClientRect(slider, &client);
        const int middle = (client.top + client.bottom) / 2;
        // A third of the way from the channel's end to the window's edge: with ends at 90 and 120
        // this is 100, a point on the slider but past its last position.
        const int last = (channel.right + channel.right + client.right) / 3; // between the end and the edge
        // With four levels the middle of the channel is the border between B and C, so two pixels
        // more fall clearly on C.
        for (POINT at : {POINT{channel.left + 1, middle}, POINT{(channel.left + channel.right) / 2 + 2, middle},
                         POINT{last, middle}}) {
            // Away first, so the tip is asked for its text anew.
            test::MoveCursorTo(POINT{0, 0});
            // The old tip has to be gone first, or the wait for a visible tip below would be
            // satisfied by it at once.
            test::WaitUntil([&] { return !::IsWindowVisible(page.ToolTipWindow()); });
            ::ClientToScreen(slider, &at);
            test::MoveCursorTo(at);
            const bool shown = test::WaitUntil([&] { return ::IsWindowVisible(page.ToolTipWindow()) != FALSE; });
            char text[80] = "";
            ::GetWindowTextA(page.ToolTipWindow(), text, sizeof text);
            // A tip that never appears is recorded as its own text, so the final comparison shows
            // which point failed.
            tips.push_back(shown ? text : "(no tip)");
        }
        driver.Press(IDCANCEL);
    }));
    // The third point lies beyond the last level, where no name exists, and the tip says so
    // instead of repeating D.
    EXPECT_EQ(tips, (std::vector<std::string>{"A", "C", "Unknown level"}));
}

} // namespace
