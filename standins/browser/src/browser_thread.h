// Each browser window runs on its own user-interface thread with its own COM
// apartment, as the real browser does; windows that pages open get new threads in
// the same process.
#pragma once

#include "browser_window.h"

namespace browser {

class CBrowserThread {
public:
    // Starts the thread and waits until its frame window exists (sent messages are
    // served meanwhile, so a caller on another browser thread cannot deadlock with
    // hooks that call back into it). Returns the window number, 0 on failure.
    static int Open(const WindowOptions& options);
};

} // namespace browser
