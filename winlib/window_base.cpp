/*
 * Delivers messages to the map and postpones the end of an object until its outermost message
 * returns: WindowGone records the lost window, LeaveMessage acts on it.
 */
#include "winlib/window_base.h"

#include <utility>

namespace winlib {

bool WindowBase::ProcessWindowMessage(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

void WindowBase::OnFinalMessage(HWND) {}

bool WindowBase::TryProcess(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) noexcept
{
    try {
        LRESULT answer = 0;
        if (!ProcessWindowMessage(message, wParam, lParam, answer))
            return false;
        result = answer;
        return true;
    } catch (...) {
        return false;
    }
}

void WindowBase::WindowGone() noexcept
{
    if (!m_hWnd)
        return;
    ForgetWindow();
    m_hGoneWnd = std::exchange(m_hWnd, nullptr);
}

void WindowBase::LeaveMessage() noexcept
{
    // A handler at depth 1 that destroys its window gets WM_NCDESTROY at depth 2; leaving that
    // gives 1, so the end waits for 0.
    if (--m_nDepth > 0 || !m_hGoneWnd)
        return;
    const HWND gone = std::exchange(m_hGoneWnd, nullptr);
    try {
        OnFinalMessage(gone);
    } catch (...) {
        // The window is gone; nobody is left to tell.
    }
    if (m_bDeleteSelf)
        delete this;
}

} // namespace winlib
