/*
 * Counts the module's locks in one interlocked variable; the compare-exchange of 0 for 0 only
 * reads it.
 */
#include "winlib/com_module.h"

namespace winlib {

namespace {
LONG volatile g_lockCount = 0;
}

void ComModule::Lock() noexcept { ::InterlockedIncrement(&g_lockCount); }
void ComModule::Unlock() noexcept { ::InterlockedDecrement(&g_lockCount); }
LONG ComModule::LockCount() noexcept { return ::InterlockedCompareExchange(&g_lockCount, 0, 0); }

} // namespace winlib
