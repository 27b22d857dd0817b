/*
 * Holds the table that gives each switch its bit positions, which packing and comparing loop over,
 * and a helper that fills a whole set of states.
 */
#include "levels/switch_state.h"

// InfoOf indexes this table by switch id, so the rows must stay in enum order. The shifts need not
// follow it: UselessWarnings has 22 and Cookies, the next row, 20.
const std::array<SwitchInfo, kSwitchCount> kSwitches{{
    {LevelSwitch::Scripts, 0, 0x1, 0x1, false},
    {LevelSwitch::Images, 2, 0x2, 0x2, false},
    {LevelSwitch::BackgroundSounds, 4, 0x10, 0x10, false},
    {LevelSwitch::ImageAnimation, 6, 0x4, 0x4, false},
    {LevelSwitch::FlashAutoplay, 8, 0x8, 0x8, false},
    {LevelSwitch::JavaApplets, 10, 0x20, 0x20, false},
    {LevelSwitch::ActiveXControls, 12, 0x80, 0x80, false},
    {LevelSwitch::Marquees, 14, 0x100, 0x100, false},
    {LevelSwitch::ScriptTimers, 16, 0x200, 0x200, false},
    {LevelSwitch::MouseTricks, 18, 0x400, 0x400, false},
    {LevelSwitch::UselessWarnings, 22, 0x800, 0x800, false},
    {LevelSwitch::Cookies, 20, 0x40, 0x40, true},
    {LevelSwitch::Popups, 26, 0x20000, 0x1000, true},
    {LevelSwitch::MetaRefresh, 28, 0x40000, 0x2000, false},
    {LevelSwitch::AutoResize, 30, 0x80000, 0x4000, false},
}};

SwitchStates AllSwitches(SwitchState state)
{
    SwitchStates states;
    states.fill(state);
    return states;
}
