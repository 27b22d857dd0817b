/*
 * Keeps process-wide counts of running work and open dialogs plus the tick of the last change,
 * updated with interlocked calls so that several threads can report while Settle polls.
 */
#include "activity.h"

namespace browser {

namespace {
LONG volatile g_busy = 0;
LONG volatile g_dialogs = 0;
LONG volatile g_lastChange = 0;

void Touch() noexcept { ::InterlockedExchange(&g_lastChange, static_cast<LONG>(::GetTickCount())); }
} // namespace

void CActivity::Begin() noexcept
{
    ::InterlockedIncrement(&g_busy);
    Touch();
}

void CActivity::End() noexcept
{
    ::InterlockedDecrement(&g_busy);
    Touch();
}

void CActivity::DialogOpened() noexcept
{
    ::InterlockedIncrement(&g_dialogs);
    Touch();
}

void CActivity::DialogClosed() noexcept
{
    ::InterlockedDecrement(&g_dialogs);
    Touch();
}

bool CActivity::Settle(DWORD quietMs, DWORD timeoutMs) noexcept
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        // Exchanging 0 for 0 changes nothing and serves as an atomic read.
        const bool idle = ::InterlockedCompareExchange(&g_busy, 0, 0) <= 0 ||
                          ::InterlockedCompareExchange(&g_dialogs, 0, 0) > 0;
        const DWORD now = ::GetTickCount();
        const DWORD since = now - static_cast<DWORD>(::InterlockedCompareExchange(&g_lastChange, 0, 0));
        // The time since the call must reach quietMs too, so work just triggered has a chance to
        // begin. With 300 and 2000, success comes after 300 ms at the earliest; it is tested
        // before the time-out, so a poll at 2000 ms can still succeed.
        if (idle && since >= quietMs && now - start >= quietMs)
            return true;
        if (now - start >= timeoutMs)
            return false;
        ::Sleep(20);
    }
}

} // namespace browser
