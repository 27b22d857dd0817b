// The end of an install-time placement, wherever it ends (the automated frame goes, or the
// waiting start gives up): the creation hook is removed and the waiting start is woken.
#pragma once

#include <windows.h>

// The event the install-time start waits on and the frame's end signals.
constexpr char kPlacementDoneEvent[] = "AWInstallHack";

// The install hook as the shared state holds it; nullptr while none is set.
HHOOK InstallHook() noexcept;
// Removes the install hook; its shared handle is cleared only once the hook is gone.
void RemoveInstallHook();
// Wakes the install-time start that waits for the placement's browser.
void SignalPlacementDone();
