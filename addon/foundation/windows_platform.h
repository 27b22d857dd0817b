// The Windows platform the add-on runs on, where its behaviour must differ.
#pragma once

// Windows NT 4: focus changes between threads need SetActiveWindow after
// SetForegroundWindow there, and a foreground change must not be forced.
bool IsWindowsNT4() noexcept;
