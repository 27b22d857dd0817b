// How two levels' switches compare, and how permissive a level is.
#pragma once

#include "levels/switch_state.h"

// How NoChange counts when two levels are compared, switch by switch.
enum class MatchMode {
    Exact = 0,         // a switch differs whenever the states differ
    OtherNoChange = 1, // ... unless the other level leaves it alone
    EitherNoChange = 2 // ... unless either level leaves it alone
};

// True when no switch differs under the mode (a: this level, b: the other). Meta refresh
// is a browser setting only from version 6 on, so older browsers never compare it.
bool SwitchesMatch(const SwitchStates& a, const SwitchStates& b, MatchMode mode, bool browser6);

// The number of permissive switches: each two-way switch from Scripts to UselessWarnings
// that is On, cookies not blocked, popups asked about, meta refresh On (always counted
// before version 6, where it cannot be turned off), automatic resizing On.
int Score(const SwitchStates& states, bool browser6);

// Whether the pages shown must load again to show the change from a to b: any switch the
// page itself obeys differs. Popups and automatic resizing act on windows still to come.
bool NeedsPageRefresh(const SwitchStates& a, const SwitchStates& b);
