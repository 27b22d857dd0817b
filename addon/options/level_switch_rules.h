// How the Irritation levels page steps a level's switch when its button is clicked, and
// which text tells what the level will do with it. Plain values only.
#pragma once

#include "levels/switch_state.h"

// The state after a click. Most switches go through off, on and "no change" in an order
// that starts with what they are by default; cookies and popups through their three
// settings and "no change", except that cookies have no "ask" from browser version 6 on.
SwitchState NextLevelSwitchState(LevelSwitch id, SwitchState state, bool browser6) noexcept;

// The string that describes the state: command + state + 1000. Meta refresh is no setting
// of its own before browser version 6 and always reads as on there.
unsigned LevelSwitchTextId(unsigned command, LevelSwitch id, SwitchState state, bool browser6) noexcept;

// The slider index a point at x lies nearest to, on a channel from left to right (the same
// coordinates) with count positions spread over it; -1 when count is 0. A point past either
// end gives the index past that end (-1 or count), which names no level.
int SliderIndexAt(int x, int left, int right, int count) noexcept;
