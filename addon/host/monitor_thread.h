// The thread that owns the process's monitor window.
//
// A window belongs to the thread that created it and goes when that thread ends. The
// browser gives every window a thread of its own, so a monitor made on a band's thread
// would vanish with the first browser window that closes while others stay open. The
// monitor therefore runs on a thread of its own, started by the first band of the process
// and ended by the final release of the last one; it owns nothing else.
//
// The thread holds a reference to the module and gives it back as its very last act
// (FreeLibraryAndExitThread), so the module's code cannot be unloaded under it; process
// detach never has to wait for it, which under the loader lock it could not.
#pragma once

#include "winlib/critical_section.h"
#include "winlib/handles.h"

#include <windows.h>

class CMonitorThread {
public:
    CMonitorThread() = default;
    ~CMonitorThread();
    CMonitorThread(const CMonitorThread&) = delete;
    CMonitorThread& operator=(const CMonitorThread&) = delete;

    // A band of the process begins; the first starts the thread and waits until its window
    // exists (serving messages sent to the calling thread meanwhile).
    void AddBand();
    // A band is finally released; the last one ends the thread, whose window is destroyed
    // as it leaves its message loop.
    void RemoveBand();

    // The monitor window; null while there is none.
    HWND Window();

private:
    struct StartInfo;
    static DWORD WINAPI ThreadMain(void* parameter);
    void Start();
    void Stop();

    winlib::CriticalSection m_lock;
    unsigned m_nBands = 0;
    winlib::KernelHandle m_hThread;
    DWORD m_dwThreadId = 0;
    HWND m_hWnd = nullptr;
};

// The process's monitor thread object: made when the module loads, deleted when it unloads.
void CreateProcessMonitor();
void DestroyProcessMonitor();
// nullptr outside that time.
CMonitorThread* ProcessMonitor() noexcept;

// Asks the process's monitor window for a settings update that applies an unchanged file
// too; a failed one's box belongs to the owner. Posted: the update runs on the monitor's
// thread, and the asking window goes on serving its own messages. Nothing without a
// monitor window.
void RequestSettingsUpdate(HWND owner);
