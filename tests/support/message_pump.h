// Serving the calling thread's messages while a test waits.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>

namespace test {

// Dispatches everything posted to the calling thread so far.
void PumpMessages();

// Dispatches the calling thread's messages (through IsDialogMessage of dialog when given)
// until done() or the limit; the result of done() at the end.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10),
               HWND dialog = nullptr);
void PumpFor(std::chrono::milliseconds duration, HWND dialog = nullptr);

} // namespace test
