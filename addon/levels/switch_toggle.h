// What one click on a switch's toolbar button does: the state it goes to, and how the
// other browser windows learn of it. Plain values, so the rules are checked in a table.
#pragma once

#include "levels/switch_state.h"

#include <windows.h>

// Two-way switches flip. Cookies go on -> off -> ask -> on, where version 6 has no ask of
// its own and goes off -> on; popups go allowed -> blocked -> ask -> allowed.
SwitchState NextToggleState(LevelSwitch id, SwitchState present, bool browser6);

// How a toggled switch is announced.
struct ToggleAnnouncement {
    bool broadcast;     // the system-wide settings broadcast first
    bool refreshOwnPage; // then the page of the window where the user acted
    LPARAM code;        // then this code to every toolbar (0: none)
};
ToggleAnnouncement AnnouncementOf(LevelSwitch id);
