// The toolbar's buttons, their pictures and the strips' widths, as plain values.
#include "foundation/toolbar_buttons.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

namespace {

// Checks the toolbar's layout and button tables as plain functions: settings go in as numbers, and
// widths, command lists, image indexes or text ids come out, so no window is needed. LayOutToolbar
// and ToolbarBandWidth are given the same facts and compared row by row. ButtonsToShow splits the
// buttons into settings and actions, and ChevronMenuCommands joins the same two groups into one
// list with a 0 between them. Expected numbers are written out, so a change to a button's command,
// order or picture has to be made here too.
struct LayoutCase {
    const char* name;
    ToolbarLayoutFacts facts;
    // The slider takes 25 for each level and stops at 100: three levels give 75, four and five
    // both give 100. The buttons begin where the slider ends, so 92 + 100 = 192.
    int sliderWidth, buttonsX, buttonsWidth, chevronX, bandWidth;
};

// The strip is 25 for the page status and 25 for each button, plus 8 for each group that has
// buttons. Two settings and two actions make 25 * 5 + 16 = 141. The chevron follows after a gap of
// 5, at 192 + 141 + 5 = 338.
TEST(ToolbarLayout, WidthsFollowTheSettings)
{
    // facts: showText, showSlider, restrictions, sliderCount, settings, actions
    const LayoutCase cases[] = {
        {"nothing but the page status", {true, true, 0, 0, 0, 0}, 0, 92, 25, 122, 85 + 0 + 25 + 15},
        {"four levels", {true, true, 0, 4, 0, 0}, 100, 192, 25, 222, 85 + 100 + 25 + 15},
        {"five levels are still 100", {true, true, 0, 5, 0, 0}, 100, 192, 25, 222, 225},
        {"three levels", {true, true, 0, 3, 0, 0}, 75, 167, 25, 197, 200},
        {"ShowSlider off", {true, false, 0, 4, 0, 0}, 0, 92, 25, 122, 125},
        {"Restrictions 0x2 hides the slider", {true, true, 0x2, 4, 0, 0}, 0, 92, 25, 122, 125},
        {"settings only", {true, true, 0, 4, 3, 0}, 100, 192, 25 * 4 + 8, 192 + 108 + 5, 85 + 100 + 108 + 15},
        {"actions only", {true, true, 0, 4, 0, 2}, 100, 192, 25 * 3 + 8, 192 + 83 + 5, 85 + 100 + 83 + 15},
        {"both groups", {true, true, 0, 4, 2, 2}, 100, 192, 25 * 5 + 16, 192 + 141 + 5, 85 + 100 + 141 + 15},
        {"no text on the menu button", {false, true, 0, 2, 1, 0}, 50, 80, 58, 143, 23 + 50 + 58 + 15},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolbarLayout layout = LayOutToolbar(c.facts);
        EXPECT_EQ(layout.menuWidth, c.facts.showText ? 92 : 30);
        EXPECT_EQ(layout.sliderX, layout.menuWidth);
        EXPECT_EQ(layout.sliderWidth, c.sliderWidth);
        EXPECT_EQ(layout.buttonsX, c.buttonsX);
        EXPECT_EQ(layout.buttonsWidth, c.buttonsWidth);
        EXPECT_EQ(layout.chevronX, c.chevronX);
        EXPECT_EQ(layout.chevronWidth, 15);
        // The band width counts the menu button as 85 with text and 23 without, not 92 and 30, and
        // leaves out the gap before the chevron: 85 + 100 + 25 + 15 = 225 for four levels and no
        // buttons.
        EXPECT_EQ(ToolbarBandWidth(c.facts), c.bandWidth);
    }
}

// Reduces the buttons to their command ids in the same order, so that one comparison covers both
// which buttons are shown and how they are arranged.
std::vector<UINT> Commands(const std::vector<const ToolbarButton*>& buttons)
{
    std::vector<UINT> commands;
    for (const ToolbarButton* button : buttons)
        commands.push_back(button->command);
    return commands;
}

TEST(ToolbarButtons, ShownByButtonsLessFeatureBlockInStripOrder)
{
    const VisibleButtons none = ButtonsToShow(0, 0);
    EXPECT_TRUE(none.settings.empty());
    EXPECT_TRUE(none.actions.empty());

    // Bits that belong to no button add nothing. The strip order is not the numeric one: 10048
    // leads the settings and 10072 closes the actions.
    const VisibleButtons all = ButtonsToShow(0xFFFFFFFF, 0);
    EXPECT_EQ(Commands(all.settings), (std::vector<UINT>{10048, 10000, 10004, 10008, 10012, 10016, 10020, 10024,
                                                         10028, 10032, 10036, 10040, 10044, 10052, 10056}));
    EXPECT_EQ(Commands(all.actions), (std::vector<UINT>{10060, 10064, 10068, 10076, 10080, 10084, 10072}));

    // Popups (0x20000), Images (0x2) and view source (0x8000) shown, view source blocked.
    const VisibleButtons some = ButtonsToShow(0x20000 | 0x2 | 0x8000 | 0x10, 0x8000 | 0x10);
    // The second mask wins over the first: what remains is 0x20002, which gives Popups and Images.
    // Bit 0x10 is asked for and blocked as well, so it does not show.
    EXPECT_EQ(Commands(some.settings), (std::vector<UINT>{10048, 10004}));
    EXPECT_TRUE(some.actions.empty());
}

TEST(ToolbarButtons, ImagesAndTipsByState)
{
    struct Case {
        UINT command;
        DWORD state;
        int image;
        UINT tip;
    };
    // State 0 does not mean the same for every button. For the two-way switches it is off; for
    // cookies and popups it is the state that lets them through, with 3 for blocked and 1 for ask.
    const Case cases[] = {
        {10000, 0, 0, IDS_TIP_SCRIPTS_OFF},      {10000, 1, 1, IDS_TIP_SCRIPTS_ON},
        {10020, 0, 13, IDS_TIP_JAVA_OFF},        {10020, 1, 14, IDS_TIP_JAVA_ON},
        {10044, 0, 15, IDS_TIP_COOKIES_ON},      {10044, 3, 16, IDS_TIP_COOKIES_OFF},
        {10044, 1, 17, IDS_TIP_COOKIES_ASK},     {10048, 0, 38, IDS_TIP_POPUPS_ALLOWED},
        {10048, 3, 37, IDS_TIP_POPUPS_BLOCKED},  {10048, 1, 39, IDS_TIP_POPUPS_ASK},
        {10048, 7, 38, IDS_TIP_POPUPS_ALLOWED},  // any other mode lets popups through
        {10052, 0, 40, IDS_TIP_META_OFF},        {10052, 1, 41, IDS_TIP_META_ON},
        {10056, 0, 35, IDS_TIP_RESIZE_OFF},      {10056, 1, 36, IDS_TIP_RESIZE_ON},
        {10060, 0, 10, IDS_TIP_CLEAR_CACHE},     {10084, 0, 43, IDS_TIP_PLAY_FLASH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A command without a button gives null, so the assertion has to come before the button is
        // dereferenced.
        const ToolbarButton* button = FindToolbarButton(c.command);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(ButtonImage(*button, c.state), c.image);
        EXPECT_EQ(ButtonTip(*button, c.state), c.tip);
    }
    EXPECT_EQ(PageStatusImage(0), 27);
    EXPECT_EQ(PageStatusImage(1), 28);
    EXPECT_EQ(PageStatusImage(2), 29);
}

TEST(ToolbarButtons, ChevronMenuListsWhatFeatureBlockLeaves)
{
    const std::vector<UINT> all = ChevronMenuCommands(0, 0);
    // 15 settings, one separator and 7 actions make 23 entries, which puts the separator at index
    // 15.
    ASSERT_EQ(all.size(), 15u + 1u + 7u);
    EXPECT_EQ(all.front(), 10048u);
    EXPECT_EQ(all[15], 0u); // the separator before the actions
    EXPECT_EQ(all.back(), 10072u);

    // No action left: no separator either.
    const std::vector<UINT> settingsOnly = ChevronMenuCommands(kActionButtonsMask, 0);
    // With every action blocked the 0 goes too, so the menu does not end in a separator.
    EXPECT_EQ(settingsOnly.size(), 15u);
    EXPECT_EQ(std::count(settingsOnly.begin(), settingsOnly.end(), 0u), 0);

    // Restrictions 0x20 without 0x8 empty it; with 0x8 too they do not.
    EXPECT_TRUE(ChevronMenuCommands(0, 0x20).empty());
    EXPECT_EQ(ChevronMenuCommands(0, 0x28).size(), all.size());
    EXPECT_TRUE(SwitchesLocked(0x20));
    EXPECT_FALSE(SwitchesLocked(0x28));
    // The switches are locked only when 0x20 is set and 0x8 is not; 0x8 alone locks nothing.
    EXPECT_FALSE(SwitchesLocked(0x8));
}

TEST(ToolbarButtons, SettingsDescriptionListsOffThenOn)
{
    std::vector<DWORD> states(kToolbarSwitchCount, kStateOn);
    states[static_cast<int>(Switch::Popups)] = kStateBlocked;
    states[static_cast<int>(Switch::Cookies)] = kStateOff; // cookies on: not listed
    states[static_cast<int>(Switch::Images)] = kStateOff;
    const std::vector<UINT> lines = SettingsDescription(states);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], 10003u);                 // Popups blocked
    EXPECT_EQ(lines[1], 10000u + 4 * 2 + 0);     // Images off
    EXPECT_EQ(lines[2], 10000u + 4 * 1 + 1);     // Scripts on, the first two-way switch that is on
    EXPECT_EQ(lines.size(), 2u + 12u);           // every other two-way switch is on

    states[static_cast<int>(Switch::Popups)] = kStateAsk;
    states[static_cast<int>(Switch::Cookies)] = kStateBlocked;
    const std::vector<UINT> cookiesOff = SettingsDescription(states);
    EXPECT_EQ(cookiesOff[0], 10000u + 4 * 2 + 0);
    EXPECT_EQ(cookiesOff[1], 10000u + 4 * 12 + 3);
}

} // namespace
