#include "host/robo_wnd.h"

#include "host/top_sub.h"
#include "host/uninstall_command.h"

#include <memory>

bool CRoboWnd::Start(HWND frame, bool started, DWORD mode)
{
    static const bool registered = [] {
        RegisterWindowClass();
        return true;
    }();
    (void)registered;
    std::unique_ptr<CRoboWnd> robot(new CRoboWnd(frame, started, mode));
    if (!robot->Create(::GetDesktopWindow(), RECT{0, 0, 0, 0}, "", WS_POPUP))
        return false;
    winlib::ReleaseToWindow(std::move(robot));
    return true;
}

const winlib::MessageTable<CRoboWnd>& CRoboWnd::MessageMap()
{
    static const winlib::MessageEntry<CRoboWnd> entries[] = {
        {WM_CREATE, &CRoboWnd::OnCreate},
        {WM_TIMER, &CRoboWnd::OnTimer},
        {WM_CLOSE, &CRoboWnd::OnClose},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CRoboWnd::OnCreate(UINT, WPARAM, LPARAM, bool&)
{
    auto topSub = std::make_unique<CTopSub>(Handle(), m_mode);
    if (topSub->Subclass(m_frame))
        m_topSub = winlib::ReleaseToWindow(std::move(topSub));
    ::SetTimer(Handle(), kTimerId, 50, nullptr);
    return 0;
}

LRESULT CRoboWnd::OnTimer(UINT, WPARAM, LPARAM, bool&)
{
    PlacementProgress& progress = Progress();
    switch (progress.step) {
    case 0:
        if (::IsWindow(m_frame)) {
            ::GetWindowRect(m_frame, &progress.frameRect);
            // The menu bar opens for a posted WM_SYSCHAR only when the message says Alt is
            // held (the context bit of lParam): without it the key is taken as typed
            // without Alt and the menu stays shut.
            ::PostMessageA(m_frame, WM_SYSCHAR, 'V', 0x20000000);
            if (m_started) {
                const RECT& r = progress.frameRect;
                ::MoveWindow(m_frame, 0, 0, r.right - r.left, r.bottom - r.top, FALSE);
            }
        }
        progress.step = 1;
        break;
    case 1:
        ::SetTimer(Handle(), kTimerId, 5000, nullptr);
        progress.step = 2;
        ::SetTimer(m_frame, CTopSub::kMenuTimerId, 5000, nullptr);
        break;
    default:
        ::PostMessageA(Handle(), WM_CLOSE, 0, 0);
        progress.step = 0;
        if (::IsWindow(m_frame))
            ::PostMessageA(m_frame, WM_CANCELMODE, 0, 0);
        ::KillTimer(Handle(), kTimerId);
        break;
    }
    return 0;
}

LRESULT CRoboWnd::OnClose(UINT, WPARAM, LPARAM, bool& handled)
{
    if (m_started) {
        ::PostMessageA(m_frame, WM_CLOSE, 0, 0);
    } else {
        // The user's own window stays; only our subclass leaves it.
        if (m_topSub && ::IsWindow(m_frame) && m_topSub->Unsubclass())
            delete m_topSub;
        m_topSub = nullptr;
        RunRegisteredUninstaller();
    }
    handled = false; // destroyed as usual
    return 0;
}
