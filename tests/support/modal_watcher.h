// A watcher thread that finds the modal window a test's code opens (a message box, a
// dialog) and answers it, while the test's thread sits in the modal loop.
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace test {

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

} // namespace test
