#include "host/placement_end.h"

#include "foundation/shared_state.h"

HHOOK InstallHook() noexcept { return reinterpret_cast<HHOOK>(static_cast<ULONG_PTR>(GetSharedState().hInstallHook)); }

void RemoveInstallHook()
{
    if (const HHOOK hook = InstallHook(); hook && ::UnhookWindowsHookEx(hook))
        GetSharedState().hInstallHook = 0;
}

void SignalPlacementDone()
{
    if (const HANDLE done = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, kPlacementDoneEvent)) {
        ::SetEvent(done);
        ::CloseHandle(done);
    }
}
