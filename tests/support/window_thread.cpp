/*
 * Serves a window tree on its own thread, so tests can send to windows that answer, or hang until
 * released; the constructor returns once the tree exists, the destructor ends the hold, posts
 * WM_QUIT and joins.
 */
#include "support/window_thread.h"

#include <future>
#include <memory>

namespace test {

WindowThread::WindowThread(std::function<HWND()> create, bool hold)
    : m_ready(::CreateEventA(nullptr, TRUE, FALSE, nullptr)), m_release(::CreateEventA(nullptr, TRUE, !hold, nullptr))
{
    m_thread = std::thread([this, create] {
        m_threadId = ::GetCurrentThreadId();
        MSG msg;
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // own a message queue before anyone posts
        m_window = create();
        ::SetEvent(m_ready);
        ::WaitForSingleObject(m_release, INFINITE);
        while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::DestroyWindow(m_window);
    });
    ::WaitForSingleObject(m_ready, INFINITE);
}

WindowThread::~WindowThread()
{
    // A held thread waits on the event, not in GetMessage, so without this the join would never
    // return.
    Release();
    ::PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
    m_thread.join();
    ::CloseHandle(m_ready);
    ::CloseHandle(m_release);
}

void WindowThread::Release()
{
    ::SetEvent(m_release);
}

bool FinishesWithin(std::function<void()> work, std::chrono::milliseconds limit)
{
    // Shared with the thread, so the promise outlives this call when the limit passes first.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([work, done] {
        work();
        done->set_value();
    }).detach();
    return finished.wait_for(limit) == std::future_status::ready;
}

} // namespace test
