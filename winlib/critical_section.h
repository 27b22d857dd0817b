// A lock for the threads of one process: a critical section, usable with std::lock_guard.
// What ships is built with the compiler's win32 thread model, which has no std::mutex;
// critical sections exist on every Windows the product runs on.
#pragma once

#include <windows.h>

namespace winlib {

class CriticalSection {
public:
    CriticalSection() noexcept { ::InitializeCriticalSection(&m_section); }
    ~CriticalSection() { ::DeleteCriticalSection(&m_section); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void lock() noexcept { ::EnterCriticalSection(&m_section); }
    void unlock() noexcept { ::LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

} // namespace winlib
