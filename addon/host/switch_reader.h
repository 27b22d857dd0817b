// The present state of each switch, read where the browser or the add-on keeps it: the
// Internet zone's policies, the browser's display options, the add-on's own flags.
#pragma once

#include "foundation/toolbar_buttons.h"

#include <windows.h>

// Two-way switches give kStateOff or kStateOn; Cookies and Popups the stored policy
// (0 allowed, 1 ask, 3 blocked).
DWORD ReadSwitch(Switch which);
