/*
 * Checks the three questions asked of whole sets of switch states: whether two sets match, how
 * permissive one is, and whether going from one to another means loading the page again. Cases
 * start from a uniform set and change single switches with With, so a failure points at one
 * switch. The browser flag matters to matching and scoring because meta refresh has no switch
 * before version 6.
 */
#include "levels/switch_comparison.h"

#include "level_test_support.h"

#include <gtest/gtest.h>

namespace {

using test::With;

constexpr SwitchState Off = SwitchState::Off;
constexpr SwitchState On = SwitchState::On;
constexpr SwitchState NoChange = SwitchState::NoChange;

TEST(SwitchComparison, NoChangeCountsAsTheModeSays)
{
    struct Case {
        SwitchState a, b;
        bool matchExact, matchOtherNoChange, matchEitherNoChange;
    };
    // OtherNoChange is one-sided: NoChange is accepted in the second set only, so On against
    // NoChange matches but NoChange against On does not. EitherNoChange accepts it on both sides.
    const Case cases[] = {
        {On, On, true, true, true},
        {On, Off, false, false, false},
        {On, NoChange, false, true, true},
        {NoChange, On, false, false, true},
        {NoChange, NoChange, true, true, true},
    };
    const SwitchStates base = AllSwitches(Off);
    for (const SwitchInfo& info : kSwitches) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "switch " << static_cast<int>(info.id) << " a " << int(c.a) << " b "
                                            << int(c.b));
            const SwitchStates a = With(base, info.id, c.a);
            const SwitchStates b = With(base, info.id, c.b);
            // The flag has to be true here, since with false the meta refresh switch would be
            // skipped and its On against Off row would match.
            EXPECT_EQ(SwitchesMatch(a, b, MatchMode::Exact, true), c.matchExact);
            EXPECT_EQ(SwitchesMatch(a, b, MatchMode::OtherNoChange, true), c.matchOtherNoChange);
            EXPECT_EQ(SwitchesMatch(a, b, MatchMode::EitherNoChange, true), c.matchEitherNoChange);
        }
    }
}

TEST(SwitchComparison, MetaRefreshIsComparedFromVersion6Only)
{
    const SwitchStates a = With(AllSwitches(On), LevelSwitch::MetaRefresh, Off);
    const SwitchStates b = AllSwitches(On);
    EXPECT_FALSE(SwitchesMatch(a, b, MatchMode::Exact, true));
    EXPECT_TRUE(SwitchesMatch(a, b, MatchMode::Exact, false));
    // Scripts differ as well this time, which shows that the old browser flag skips meta refresh
    // and nothing more.
    EXPECT_FALSE(SwitchesMatch(With(a, LevelSwitch::Scripts, Off), b, MatchMode::Exact, false));
}

TEST(SwitchComparison, ScoreCountsThePermissiveSwitches)
{
    // The lowest score needs Block for cookies, because the other cookie states tried below, On,
    // Ask and NoChange, each earn a point.
    const SwitchStates allOff = With(With(AllSwitches(Off), LevelSwitch::Cookies, SwitchState::Block),
                                     LevelSwitch::Popups, SwitchState::Block);
    struct Case {
        const char* what;
        SwitchStates states;
        bool browser6;
        int score;
    };
    // The 13 two-way switches give one point each when on; cookies and popups, both at On, bring
    // the total to 15. An old browser always earns the meta refresh point, whatever the stored
    // state, so turning that switch on leaves the score at 1.
    const Case cases[] = {
        {"everything off", allOff, true, 0},
        {"everything off, old browser", allOff, false, 1},
        {"all NoChange", AllSwitches(NoChange), true, 1}, // cookies are not blocked
        {"all on", AllSwitches(On), true, 15},
        {"two-way switches on", With(With(AllSwitches(On), LevelSwitch::Cookies, SwitchState::Block),
                                     LevelSwitch::Popups, SwitchState::Block), true, 13},
        {"popups allowed gives no point", With(allOff, LevelSwitch::Popups, SwitchState::Allow), true, 0},
        {"cookies asked about", With(allOff, LevelSwitch::Cookies, SwitchState::Ask), true, 1},
        {"scripts on", With(allOff, LevelSwitch::Scripts, On), true, 1},
        {"useless warnings on", With(allOff, LevelSwitch::UselessWarnings, On), true, 1},
        {"meta refresh on, old browser", With(allOff, LevelSwitch::MetaRefresh, On), false, 1},
        {"automatic resizing on", With(allOff, LevelSwitch::AutoResize, On), true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Score(c.states, c.browser6), c.score) << c.what;
}

// A page loads again when any switch it obeys differs; popups and resizing concern windows
// still to come.
TEST(SwitchComparison, PagesRefreshForEverySwitchButPopupsAndResizing)
{
    for (const SwitchInfo& info : kSwitches) {
        const bool pageSwitch = info.id != LevelSwitch::Popups && info.id != LevelSwitch::AutoResize;
        // NoChange is no wildcard here: going from On to NoChange counts as a difference, unlike
        // in the looser match modes.
        for (const SwitchState other : {Off, NoChange, SwitchState::Block}) {
            const SwitchStates changed = With(AllSwitches(On), info.id, other);
            EXPECT_EQ(NeedsPageRefresh(AllSwitches(On), changed), pageSwitch) << static_cast<int>(info.id);
            // The answer must not depend on direction, so the same pair is tried the other way
            // round.
            EXPECT_EQ(NeedsPageRefresh(changed, AllSwitches(On)), pageSwitch) << static_cast<int>(info.id);
        }
    }
    EXPECT_FALSE(NeedsPageRefresh(AllSwitches(NoChange), AllSwitches(NoChange)));
}

} // namespace
