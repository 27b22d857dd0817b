// The present state of each switch, read where the browser or the add-on keeps it: the
// Internet zone's policies, the browser's display options, the add-on's own flags.
#pragma once

#include "host/toolbar_buttons.h"
#include "levels/scan_flags.h"

#include <windows.h>

// Two-way switches give kStateOff or kStateOn; Cookies and Popups the stored policy
// (0 allowed, 1 ask, 3 blocked).
DWORD ReadSwitch(Switch which);

// The switches a page scan reads; the Flash switch is the band's own copy.
ScanSwitches ReadScanSwitches();
