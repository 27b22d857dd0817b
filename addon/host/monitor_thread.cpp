#include "host/monitor_thread.h"

#include "foundation/utilities.h"
#include "host/sp_monitor_window.h"

#include <memory>
#include <mutex>

namespace {

std::unique_ptr<CMonitorThread> g_monitor;

// Waits for one of the handles while serving the messages other threads send to the
// calling one: the new thread's window creation may send to windows of this thread.
void WaitServingSentMessages(const HANDLE* handles, DWORD count)
{
    while (::MsgWaitForMultipleObjects(count, handles, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + count) {
        MSG message;
        ::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

} // namespace

// Lives on the starting thread's stack until ready is signalled.
struct CMonitorThread::StartInfo {
    HMODULE module = nullptr;
    winlib::KernelHandle ready;
    HWND window = nullptr;
};

CMonitorThread::~CMonitorThread()
{
    // Only at process exit can the thread still be there, and then the system has ended it
    // already: the handle is closed, nothing is waited for.
    m_hThread.reset();
}

void CMonitorThread::AddBand()
{
    const std::lock_guard<winlib::CriticalSection> held(m_lock);
    if (m_nBands++ == 0)
        Start();
}

void CMonitorThread::RemoveBand()
{
    const std::lock_guard<winlib::CriticalSection> held(m_lock);
    if (m_nBands == 0)
        return;
    if (--m_nBands == 0)
        Stop();
}

HWND CMonitorThread::Window()
{
    const std::lock_guard<winlib::CriticalSection> held(m_lock);
    return m_hWnd;
}

void CMonitorThread::Start()
{
    StartInfo start;
    const std::string path = ModuleFilePath();
    start.module = path.empty() ? nullptr : ::LoadLibraryA(path.c_str());
    start.ready.reset(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (!start.module || !start.ready) {
        if (start.module)
            ::FreeLibrary(start.module);
        return;
    }
    DWORD threadId = 0;
    winlib::KernelHandle thread(::CreateThread(nullptr, 0, &CMonitorThread::ThreadMain, &start, 0, &threadId));
    if (!thread) {
        ::FreeLibrary(start.module);
        return;
    }
    const HANDLE waitFor[] = {start.ready.get(), thread.get()};
    WaitServingSentMessages(waitFor, 2);
    m_hThread = std::move(thread);
    m_dwThreadId = threadId;
    m_hWnd = start.window;
}

void CMonitorThread::Stop()
{
    if (m_dwThreadId)
        ::PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0);
    m_hThread.reset();
    m_dwThreadId = 0;
    m_hWnd = nullptr;
}

DWORD WINAPI CMonitorThread::ThreadMain(void* parameter)
{
    auto* const start = static_cast<StartInfo*>(parameter);
    const HMODULE module = start->module;
    {
        CSPMonitorWindow monitor;
        start->window = monitor.CreateMonitorWindow();
        const bool created = start->window != nullptr;
        // The message queue exists once the window does, so the quit posted by Stop is
        // never lost; without a window there is nothing to serve.
        ::SetEvent(start->ready.get());
        MSG message;
        while (created && ::GetMessageA(&message, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
    ::FreeLibraryAndExitThread(module, 0);
    return 0;
}

void CreateProcessMonitor()
{
    g_monitor = std::make_unique<CMonitorThread>();
}

void DestroyProcessMonitor()
{
    g_monitor.reset();
}

CMonitorThread* ProcessMonitor() noexcept
{
    return g_monitor.get();
}

void RequestSettingsUpdate(HWND owner)
{
    CMonitorThread* const monitor = ProcessMonitor();
    if (const HWND window = monitor ? monitor->Window() : nullptr)
        ::PostMessageA(window, CSPMonitorWindow::kUpdateNowMsg, TRUE, reinterpret_cast<LPARAM>(owner));
}
