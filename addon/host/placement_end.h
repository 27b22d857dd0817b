// The end of an install-time placement, wherever it ends (the automated frame goes, or the
// waiting start gives up): the creation hook is removed and the waiting start is woken.
#pragma once

#include <windows.h>

// The event the install-time start waits on and the frame's end signals.
constexpr char kPlacementDoneEvent[] = "AWInstallHack";

// The install hook as the shared state holds it; nullptr while none is set.
HHOOK InstallHook() noexcept;
// Keeps the hook that this process has just set in the shared state.
void KeepInstallHook(HHOOK hook) noexcept;
// Removes the install hook when this process set it; its shared handle is cleared only
// once the hook is gone. A hook belongs to the thread that set it: under Wine another
// process's UnhookWindowsHookEx reports success and leaves the hook in place, so every
// browser started later would be worked too. The process that set it removes it once the
// frame's end has woken it.
void RemoveInstallHook();
// Wakes the install-time start that waits for the placement's browser.
void SignalPlacementDone();
