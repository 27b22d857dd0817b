/*
 * Adds nesting to a Win32 mutex: a thread waits for the kernel object only on its first Lock,
 * further ones just count, and the Unlock that brings the count back to 0 releases it.
 */
#include "foundation/sp_mutex.h"

CSPMutex::CSPMutex(const char* name) : m_hMutex(::CreateMutexA(nullptr, FALSE, name)) {}

bool CSPMutex::Lock(DWORD timeout)
{
    const DWORD self = ::GetCurrentThreadId();
    // Only this thread ever stores its own id, so a match cannot change while it is being tested.
    if (m_dwOwnerThread.load() == self) {
        ++m_nLockCount;
        return true;
    }
    if (!m_hMutex)
        return false;
    const DWORD wait = ::WaitForSingleObject(m_hMutex.get(), timeout);
    if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED)
        return false;
    m_nLockCount = 1;
    m_dwOwnerThread.store(self);
    return true;
}

void CSPMutex::Unlock()
{
    if (m_dwOwnerThread.load() != ::GetCurrentThreadId() || m_nLockCount == 0)
        return;
    if (--m_nLockCount == 0) {
        // The owner is cleared before the release; afterwards the next holder may already have
        // stored its id, and this store would wipe it out.
        m_dwOwnerThread.store(0);
        ::ReleaseMutex(m_hMutex.get());
    }
}

unsigned CSPMutex::HeldCount() const noexcept
{
    return m_dwOwnerThread.load() == ::GetCurrentThreadId() ? m_nLockCount : 0;
}
