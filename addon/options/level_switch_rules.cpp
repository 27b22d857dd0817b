/*
 * Works out from plain arguments, with no state of its own, what a click makes of a switch, which
 * text describes it and which slider position a point belongs to. Feeding each result of
 * NextLevelSwitchState back in walks a closed cycle through "no change".
 */
#include "options/level_switch_rules.h"

namespace {

// Off first: the switches whose annoyance is held back by default.
bool StartsOff(LevelSwitch id) noexcept
{
    switch (id) {
    case LevelSwitch::Scripts:
    case LevelSwitch::FlashAutoplay:
    case LevelSwitch::Marquees:
    case LevelSwitch::ScriptTimers:
    case LevelSwitch::MouseTricks:
    case LevelSwitch::UselessWarnings:
        return true;
    default:
        return false;
    }
}

} // namespace

SwitchState NextLevelSwitchState(LevelSwitch id, SwitchState state, bool browser6) noexcept
{
    if (id == LevelSwitch::Popups || id == LevelSwitch::Cookies) {
        // Cookies under browser 6 skip Ask on the way forward, but an Ask passed in still leads on
        // to NoChange.
        const bool ask = id == LevelSwitch::Popups || !browser6;
        switch (state) {
        case SwitchState::Allow:
            return SwitchState::Block;
        case SwitchState::Block:
            return ask ? SwitchState::Ask : SwitchState::NoChange;
        case SwitchState::Ask:
            return SwitchState::NoChange;
        default:
            return SwitchState::Allow;
        }
    }
    const SwitchState first = StartsOff(id) ? SwitchState::Off : SwitchState::On;
    const SwitchState second = StartsOff(id) ? SwitchState::On : SwitchState::Off;
    if (state == SwitchState::NoChange)
        return first;
    // A two-way switch holds no "block"; such a value counts as off.
    const SwitchState now = state == SwitchState::Block ? SwitchState::Off : state;
    // Scripts go NoChange, Off, On, NoChange; a switch that starts on goes NoChange, On, Off,
    // NoChange.
    return now == first ? second : SwitchState::NoChange;
}

unsigned LevelSwitchTextId(unsigned command, LevelSwitch id, SwitchState state, bool browser6) noexcept
{
    if (id == LevelSwitch::MetaRefresh && !browser6)
        state = SwitchState::On;
    return command + static_cast<unsigned>(state) + 1000;
}

int SliderIndexAt(int x, int left, int right, int count) noexcept
{
    if (count <= 0)
        return -1;
    if (x < left)
        return -1;
    if (x > right)
        return count;
    // With one position the step below would divide by zero, and a channel without width would
    // make the step itself zero.
    if (count == 1 || right <= left)
        return 0;
    const double step = static_cast<double>(right - left) / (count - 1);
    // Adding 0.5 rounds to the nearest: 5 positions over 0 to 100 give a step of 25, so x = 37
    // yields 1 and x = 38 yields 2.
    return static_cast<int>((x - left) / step + 0.5);
}
