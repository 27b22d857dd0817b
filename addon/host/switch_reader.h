// The toolbar's switches (in its own order) as the levels know them, and the present state
// of each, read where the browser or the add-on keeps it.
#pragma once

#include "foundation/toolbar_buttons.h"
#include "levels/scan_flags.h"
#include "levels/switch_state.h"

#include <windows.h>

LevelSwitch LevelSwitchOf(Switch which);

// Two-way switches give kStateOff or kStateOn; Cookies and Popups the stored policy
// (0 allowed, 1 ask, 3 blocked).
DWORD ReadSwitch(Switch which);

// The switches a page scan reads; the Flash switch is the band's own copy.
ScanSwitches ReadScanSwitches();
