// Helpers of the query tests: message pumping with a bound, and a watcher thread that
// finds the modal window a test's code opens (a message box, a dialog) and answers it.
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

// RECT lives in the global namespace, so its comparison for the tests must too.
bool operator==(const RECT& a, const RECT& b);
std::ostream& operator<<(std::ostream& out, const RECT& r);

namespace test {

// Dispatches the calling thread's messages (through IsDialogMessage of dialog when given)
// until done() or the limit; the result of done() at the end.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10),
               HWND dialog = nullptr);
void PumpFor(std::chrono::milliseconds duration, HWND dialog = nullptr);

std::string WindowText(HWND window);
std::string ClassName(HWND window);
// The text of a message box (its static control).
std::string MessageBoxText(HWND box);

// A visible top-level dialog (class "#32770" or the given class) owned by owner, or any
// such window of the process when owner is null.
HWND FindOwnedDialog(HWND owner, const char* className = "#32770");

// On its own thread, waits (bounded) for a window that find() returns, then runs answer
// on it once. Join() waits for the thread; Found() tells whether a window was seen.
class ModalWatcher {
public:
    ModalWatcher(std::function<HWND()> find, std::function<void(HWND)> answer,
                 std::chrono::milliseconds limit = std::chrono::seconds(10));
    ~ModalWatcher();
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

    void Join();
    bool Found() const { return m_found; }
    bool Done() const { return m_done; }

private:
    std::thread m_thread;
    std::atomic<bool> m_found{false};
    std::atomic<bool> m_done{false};
};

// Presses (down) or releases (up) a key through the system's input queue.
void SendKey(WORD virtualKey, bool down);

} // namespace test
