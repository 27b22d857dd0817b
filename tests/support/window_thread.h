// Threads that play other windows: a window tree served by a thread of its own, which can
// also hang, and work that must finish in time.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <thread>

namespace test {

// A thread that builds a window tree and then serves its messages until destroyed. With
// hold set, the thread stops serving (it neither pumps nor answers sent messages) until
// Release() is called: a hung browser window.
class WindowThread {
public:
    explicit WindowThread(std::function<HWND()> create, bool hold = false);
    ~WindowThread();
    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

    HWND window() const { return m_window; }
    DWORD threadId() const { return m_threadId; }
    void Release();

private:
    std::thread m_thread;
    HANDLE m_ready;
    HANDLE m_release;
    HWND m_window = nullptr;
    DWORD m_threadId = 0;
};

// Runs the function on a new thread and waits for it at most the limit; false when it did
// not finish in time (the thread is then left running so the test fails instead of hanging).
bool FinishesWithin(std::function<void()> work, std::chrono::milliseconds limit);

} // namespace test
