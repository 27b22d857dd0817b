/*
 * Drains the calling thread's queue, once or repeatedly until a condition holds or time runs out.
 * Between rounds it waits at most 10 ms for new input, so a condition that changes without any
 * message is noticed too.
 */
#include "support/message_pump.h"

namespace test {

void PumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit, HWND dialog)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return done();
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Asked anew for each message, since dispatching an earlier one may have destroyed the
            // dialog.
            if (dialog && ::IsWindow(dialog) && ::IsDialogMessageA(dialog, &msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

void PumpFor(std::chrono::milliseconds duration, HWND dialog)
{
    PumpUntil([] { return false; }, duration, dialog);
}

} // namespace test
