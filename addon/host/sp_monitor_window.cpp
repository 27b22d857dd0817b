#include "host/sp_monitor_window.h"

#include "foundation/notify.h"
#include "foundation/thread_hooks.h"
#include "foundation/trace.h"
#include "foundation/utilities.h"
#include "foundation/window_finding.h"

#include <cstdio>

const char* CSPMonitorWindow::ClassName() noexcept
{
    // Formatted once and kept in static storage, so the returned pointer stays valid for later
    // calls.
    static const struct Name {
        char text[40];
        Name() { std::snprintf(text, sizeof text, "qmrMON%p", static_cast<void*>(ModuleInstance())); }
    } name;
    return name.text;
}

const winlib::MessageTable<CSPMonitorWindow>& CSPMonitorWindow::MessageMap()
{
    static const winlib::MessageEntry<CSPMonitorWindow> entries[] = {
        {WM_POWERBROADCAST, &CSPMonitorWindow::OnPowerBroadcast},
        {WM_SYSCOLORCHANGE, &CSPMonitorWindow::OnSysColorChange},
        {WM_TIMER, &CSPMonitorWindow::OnTimer},
        {kUpdateNowMsg, &CSPMonitorWindow::OnUpdateNow},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

HWND CSPMonitorWindow::CreateMonitorWindow()
{
    if (Handle())
        return Handle();
    static const bool registered = [] {
        RegisterWindowClass();
        WNDCLASSEXA existing{};
        existing.cbSize = sizeof existing;
        return ::GetClassInfoExA(ModuleInstance(), ClassName(), &existing) != FALSE;
    }();
    Trace("%x MONWindow Create\r\n", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(this)));
    if (!registered)
        return nullptr;
    const HWND window = Create(::GetDesktopWindow(), RECT{0, 0, 0, 0}, "", 0, WS_EX_TOOLWINDOW);
    if (window) {
        m_schedule.Attach(window);
        ::PostMessageA(window, kUpdateNowMsg, FALSE, 0);
    }
    return window;
}

// A suspension is never refused: the answer is 0 whatever the event.
LRESULT CSPMonitorWindow::OnPowerBroadcast(UINT, WPARAM wParam, LPARAM, bool&)
{
    switch (wParam) {
    case kQuerySuspend:
        CThreadHooks::Suspend();
        break;
    case kResumeSuspend:
    // A suspension that was announced and then failed brings no resume event, so the hooks come
    // back here as well.
    case kQuerySuspendFailed:
        CThreadHooks::Resume();
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CSPMonitorWindow::OnSysColorChange(UINT, WPARAM, LPARAM, bool&)
{
    NotifyInstances(kNotifyRebuildImages);
    return 0;
}

LRESULT CSPMonitorWindow::OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    if (wParam == CUpdateSchedule::kTimerId)
        m_schedule.OnTimer();
    else
        handled = false;
    return 0;
}

// Anyone may post to a window: the owner is taken only when it is a window of this process.
LRESULT CSPMonitorWindow::OnUpdateNow(UINT, WPARAM wParam, LPARAM lParam, bool&)
{
    const HWND owner = reinterpret_cast<HWND>(lParam);
    m_schedule.UpdateNow(wParam != 0, IsWindowOfThisProcess(owner) ? owner : nullptr);
    return 0;
}
