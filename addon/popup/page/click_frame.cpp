#include "popup/page/click_frame.h"

#include <atomic>

namespace {

// Browser windows of one process may run on different threads.
std::atomic<HWND> g_clickFrame{nullptr};

} // namespace

HWND RememberedClickFrame() noexcept
{
    return g_clickFrame.load();
}

void SetRememberedClickFrame(HWND frame) noexcept
{
    g_clickFrame.store(frame);
}
