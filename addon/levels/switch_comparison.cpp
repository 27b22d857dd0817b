/*
 * Compares two sets of switch states and rates one of them. The match and the refresh test walk
 * kSwitches and stop at the first switch that counts as different, while the score indexes the
 * states directly and so leans on the order of LevelSwitch.
 */
#include "levels/switch_comparison.h"

namespace {

SwitchState StateOf(const SwitchStates& states, LevelSwitch id)
{
    return states[static_cast<std::size_t>(id)];
}

// Not symmetric under OtherNoChange: a = NoChange against b = On differs, but a = On against b =
// NoChange does not.
bool Differs(SwitchState a, SwitchState b, MatchMode mode)
{
    if (a == b)
        return false;
    switch (mode) {
    case MatchMode::Exact:
        return true;
    case MatchMode::OtherNoChange:
        return b != SwitchState::NoChange;
    case MatchMode::EitherNoChange:
        return a != SwitchState::NoChange && b != SwitchState::NoChange;
    }
    return true;
}

} // namespace

bool SwitchesMatch(const SwitchStates& a, const SwitchStates& b, MatchMode mode, bool browser6)
{
    for (const SwitchInfo& info : kSwitches) {
        if (info.id == LevelSwitch::MetaRefresh && !browser6)
            continue;
        if (Differs(StateOf(a, info.id), StateOf(b, info.id), mode))
            return false;
    }
    return true;
}

int Score(const SwitchStates& states, bool browser6)
{
    int score = 0;
    // With every switch On this loop gives 11 and the four lines below add 4, so 15.
    for (std::size_t i = static_cast<std::size_t>(LevelSwitch::Scripts);
         i <= static_cast<std::size_t>(LevelSwitch::UselessWarnings); ++i)
        score += states[i] == SwitchState::On;
    score += StateOf(states, LevelSwitch::Cookies) != SwitchState::Block;
    score += StateOf(states, LevelSwitch::Popups) == SwitchState::Ask;
    score += !browser6 || StateOf(states, LevelSwitch::MetaRefresh) == SwitchState::On;
    score += StateOf(states, LevelSwitch::AutoResize) == SwitchState::On;
    return score;
}

// The comparison is exact, so NoChange against On also asks for a refresh.
bool NeedsPageRefresh(const SwitchStates& a, const SwitchStates& b)
{
    for (const SwitchInfo& info : kSwitches) {
        if (info.id == LevelSwitch::Popups || info.id == LevelSwitch::AutoResize)
            continue;
        if (StateOf(a, info.id) != StateOf(b, info.id))
            return true;
    }
    return false;
}
