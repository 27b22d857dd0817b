/*
 * Checks what a click on a switch button leads to: the next state, and how the change is
 * announced. Cycle follows NextToggleState until the first state returns, so a whole round is
 * compared at once. AnnouncementOf is checked against a table covering all the switches.
 */
#include "levels/switch_toggle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using L = LevelSwitch;
using S = SwitchState;

// The states a button steps through from the first, click by click, back to the first.
std::vector<S> Cycle(L id, S first, bool browser6)
{
    std::vector<S> states{first};
    // The limit of five states ends the loop if stepping never comes back to the first one; the
    // list is then too long to equal an expected cycle, and the test fails.
    for (S state = NextToggleState(id, first, browser6); state != first && states.size() < 5;
         state = NextToggleState(id, state, browser6))
        states.push_back(state);
    return states;
}

TEST(SwitchToggle, EachButtonStepsThroughItsStates)
{
    struct Case {
        L id;
        bool browser6;
        std::vector<S> cycle;
    };
    const Case cases[] = {
        {L::Scripts, true, {S::Off, S::On}},
        {L::AutoResize, false, {S::Off, S::On}},
        {L::Cookies, false, {S::Allow, S::Block, S::Ask}},
        {L::Cookies, true, {S::Allow, S::Block}},
        {L::Popups, true, {S::Allow, S::Block, S::Ask}},
        {L::Popups, false, {S::Allow, S::Block, S::Ask}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cycle(c.id, c.cycle.front(), c.browser6), c.cycle) << static_cast<int>(c.id) << " " << c.browser6;
    // Cookies asked about on a version 6 browser (set elsewhere) go on.
    EXPECT_EQ(NextToggleState(L::Cookies, S::Ask, true), S::Allow);
}

TEST(SwitchToggle, EachSwitchIsAnnouncedAsItsSettingNeeds)
{
    struct Case {
        L id;
        bool broadcast, ownPage;
        LPARAM code;
    };
    // Switches that refresh their own page carry code 0, the other broadcast ones share code 11,
    // and each switch that is not broadcast has a code of its own.
    const Case cases[] = {
        {L::Scripts, true, false, 11},        {L::JavaApplets, true, false, 11}, {L::ActiveXControls, true, false, 11},
        {L::Cookies, true, false, 11},        {L::MetaRefresh, true, false, 11}, {L::AutoResize, true, false, 11},
        {L::Images, true, true, 0},           {L::ImageAnimation, true, true, 0}, {L::BackgroundSounds, true, true, 0},
        {L::FlashAutoplay, false, false, 14}, {L::Marquees, false, false, 15},   {L::ScriptTimers, false, false, 16},
        {L::MouseTricks, false, false, 17},   {L::UselessWarnings, false, false, 21}, {L::Popups, false, false, 35},
    };
    // A newly added switch fails here until it gets a row in the table.
    ASSERT_EQ(std::size(cases), kSwitchCount);
    for (const Case& c : cases) {
        const ToggleAnnouncement announced = AnnouncementOf(c.id);
        EXPECT_EQ(announced.broadcast, c.broadcast) << static_cast<int>(c.id);
        EXPECT_EQ(announced.refreshOwnPage, c.ownPage) << static_cast<int>(c.id);
        EXPECT_EQ(announced.code, c.code) << static_cast<int>(c.id);
    }
}

} // namespace
