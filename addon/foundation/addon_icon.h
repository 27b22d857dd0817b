// The add-on's icon (resource 212), as dialogs and the add-on's dialog class show it.
#pragma once

#include <windows.h>

// Loaded once per process at its system size; shared, never destroyed. Null when the
// module has no such icon.
HICON AddonIcon() noexcept;
HICON AddonSmallIcon() noexcept;
