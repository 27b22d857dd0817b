#include "host/placement_end.h"

#include "foundation/shared_state.h"

HHOOK InstallHook() noexcept { return reinterpret_cast<HHOOK>(static_cast<ULONG_PTR>(GetSharedState().hInstallHook)); }

namespace {

// Whether the hook in the shared state was set by this process.
bool g_hookSetHere = false;

} // namespace

void KeepInstallHook(HHOOK hook) noexcept
{
    GetSharedState().hInstallHook = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(hook));
    g_hookSetHere = hook != nullptr;
}

void RemoveInstallHook()
{
    if (const HHOOK hook = InstallHook(); hook && g_hookSetHere && ::UnhookWindowsHookEx(hook)) {
        GetSharedState().hInstallHook = 0;
        g_hookSetHere = false;
    }
}

void SignalPlacementDone()
{
    if (const HANDLE done = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, kPlacementDoneEvent)) {
        ::SetEvent(done);
        ::CloseHandle(done);
    }
}
