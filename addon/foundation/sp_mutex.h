// A named kernel mutex with per-thread nesting: the thread that holds it may lock it again
// and only its last Unlock releases it. Every other thread, of this process or another,
// waits until the holder has released it fully. One object may be shared by all threads
// of a process (the log and trace objects are).
#pragma once

#include "winlib/handles.h"

#include <windows.h>

#include <atomic>

class CSPMutex {
public:
    // Creates the mutex, or opens it when another copy already did.
    explicit CSPMutex(const char* name);

    CSPMutex(const CSPMutex&) = delete;
    CSPMutex& operator=(const CSPMutex&) = delete;

    // True when the calling thread holds the lock afterwards. A mutex abandoned by a
    // holder that died counts as acquired.
    bool Lock(DWORD timeout = INFINITE);
    // Undoes one Lock of the calling thread; a thread that does not hold the lock changes
    // nothing.
    void Unlock();
    // How many Locks of the calling thread are not undone yet; 0 when it does not hold it.
    unsigned HeldCount() const noexcept;

private:
    winlib::KernelHandle m_hMutex;
    // Thread that holds the lock (0: none). Read by other threads to tell "mine" apart,
    // hence atomic; m_nLockCount is only touched by the holder.
    std::atomic<DWORD> m_dwOwnerThread{0};
    unsigned m_nLockCount = 0;
};

// Holds a CSPMutex for one scope.
class CSPMutexLock {
public:
    explicit CSPMutexLock(CSPMutex& mutex, DWORD timeout = INFINITE) : m_mutex(mutex), m_bLocked(mutex.Lock(timeout)) {}
    ~CSPMutexLock()
    {
        if (m_bLocked)
            m_mutex.Unlock();
    }
    CSPMutexLock(const CSPMutexLock&) = delete;
    CSPMutexLock& operator=(const CSPMutexLock&) = delete;

    bool IsLocked() const noexcept { return m_bLocked; }

private:
    CSPMutex& m_mutex;
    bool m_bLocked;
};
