/*
 * Polls find() every 20 ms on a thread of its own until it gives a window or the limit passes,
 * then hands that window to answer().
 */
#include "support/modal_watcher.h"

namespace test {

ModalWatcher::ModalWatcher(std::function<HWND()> find, std::function<void(HWND)> answer,
                           std::chrono::milliseconds limit)
{
    // Started in the body because m_thread is declared before m_found and m_done, which the thread
    // writes and which must be built first.
    m_thread = std::thread([this, find, answer, limit] {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (const HWND window = find()) {
                // Set before answer() runs, so Found() is already true when the answer lets the
                // test's thread out of its modal loop.
                m_found = true;
                answer(window);
                break;
            }
            ::Sleep(20);
        }
        m_done = true;
    });
}

ModalWatcher::~ModalWatcher()
{
    Join();
}

void ModalWatcher::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace test
