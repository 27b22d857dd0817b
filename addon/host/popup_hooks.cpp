#include "host/popup_hooks.h"

#include "foundation/messages.h"
#include "foundation/names.h"
#include "foundation/popup_handoff.h"
#include "foundation/popup_state_codes.h"
#include "foundation/settings.h"
#include "foundation/shared_state.h"
#include "foundation/utilities.h"
#include "foundation/window_finding.h"
#include "foundation/windows_platform.h"
#include "host/sp_top_subclass2.h"
#include "popup/sp_query_window.h"

#include <atomic>
#include <optional>

namespace {

// The pending hooks of this process. The hooks are system-wide, so the module also runs
// them in other processes that create windows; there these are null and the hooks only
// pass the call on: a frame of another process can use nothing this process handed off.
std::atomic<HHOOK> g_heldPopupHook{nullptr};
std::atomic<HHOOK> g_letThroughHook{nullptr};
std::atomic<HHOOK> g_extentHook{nullptr};
std::atomic<HGLOBAL> g_pendingExtent{nullptr};

// A browser frame being born; cabinet windows count too for the popup hooks, since the
// shell shows web pages in them.
HWND BrowserFrameBeingCreated(int code, WPARAM wParam, LPARAM lParam, bool cabinetToo)
{
    if (code != HCBT_CREATEWND)
        return nullptr;
    const LPCSTR className = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->lpszClass;
    // A class given by atom is none of ours to compare.
    if (IS_INTRESOURCE(className))
        return nullptr;
    if (::lstrcmpiA(className, "IEFrame") == 0 || (cabinetToo && ::lstrcmpiA(className, "CabinetWClass") == 0))
        return reinterpret_cast<HWND>(wParam);
    return nullptr;
}

// Takes the pending hook for the frame: exactly one thread does, and the hook goes away
// unless it cannot be unhooked (then it stays pending).
bool ClaimHook(std::atomic<HHOOK>& slot)
{
    const HHOOK hook = slot.exchange(nullptr);
    if (!hook)
        return false;
    if (!::UnhookWindowsHookEx(hook))
        slot.store(hook);
    return true;
}

void Install(std::atomic<HHOOK>& slot, HOOKPROC procedure)
{
    // When the hook cannot be set the slot stays empty and the next decision tries again.
    slot.store(::SetWindowsHookExA(WH_CBT, procedure, ModuleInstance(), 0));
}

// The hand-off pending in DefData, taken out of the registry; the block is the caller's.
winlib::GlobalMemory TakePendingHandoffBlock()
{
    const DWORD value = ReadSetting(setting::DefData);
    if (value == 0)
        return winlib::GlobalMemory();
    DeleteSetting(setting::DefData);
    return winlib::GlobalMemory(static_cast<HGLOBAL>(ULongToHandle(value)));
}

// The browser frame that had the focus when the held popup came: activation goes back to
// it later.
void RememberQueryOwner()
{
    const HWND owner = QueryOwnerCandidate(::GetFocus(), ::GetActiveWindow(), ::GetForegroundWindow(), IsWindowsNT4());
    if (owner)
        GetSharedState().hQueryOwner = HandleToUlong(FindTopLevelFrame(owner));
}

// The frame of a held popup at its birth: a query window inside it takes over the
// hand-off and carries the popup from now on; a popup held without asking becomes
// invisible; the frame subclass goes on.
void HoldPopupFrame(HWND frame, CBT_CREATEWNDA& creation)
{
    ::SetPropA(frame, names::kPopupFrameProperty, reinterpret_cast<HANDLE>(names::kPopupFrameHeld));
    if (ReadSetting(setting::DefData) == 0)
        return; // nothing handed off: the frame is left as it is
    const bool ask = PendingHandoffAsks();
    const HWND query = CSPQueryWindow::CreateIn(frame);
    if (!query) {
        TakePendingHandoffBlock(); // freed: without a query window nobody could use it
        return;
    }
    const HWND origin = TakePendingHandoff(query);
    ::PostMessageA(query, PopupStateMsg(), kQueryStart, 0);
    if (!ask) {
        const LONG_PTR style = CSPTopSubclass2::kHiddenFrameExStyle;
        creation.lpcs->dwExStyle |= static_cast<DWORD>(style);
        ::SetWindowLongPtrA(frame, GWL_EXSTYLE, ::GetWindowLongPtrA(frame, GWL_EXSTYLE) | style);
        RememberQueryOwner();
    }
    CSPTopSubclass2::SubclassFrame(frame, !ask, origin);
}

LRESULT CALLBACK HeldPopupHook(int code, WPARAM wParam, LPARAM lParam)
{
    const HWND frame = BrowserFrameBeingCreated(code, wParam, lParam, true);
    if (frame && ClaimHook(g_heldPopupHook))
        HoldPopupFrame(frame, *reinterpret_cast<CBT_CREATEWNDA*>(lParam));
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK LetThroughHook(int code, WPARAM wParam, LPARAM lParam)
{
    const HWND frame = BrowserFrameBeingCreated(code, wParam, lParam, true);
    if (frame && ClaimHook(g_letThroughHook)) {
        ::SetPropA(frame, names::kPopupFrameProperty, reinterpret_cast<HANDLE>(names::kPopupFrameLetThrough));
        CSPTopSubclass2::SubclassFrame(frame, false, nullptr);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK ExtentHook(int code, WPARAM wParam, LPARAM lParam)
{
    const HWND frame = BrowserFrameBeingCreated(code, wParam, lParam, false);
    if (frame && ClaimHook(g_extentHook)) {
        // The new frame's band frees the block once it has sized the window.
        if (const HGLOBAL extent = g_pendingExtent.exchange(nullptr)) {
            if (!::SetPropA(frame, names::kWindowSizeProperty, extent))
                ::GlobalFree(extent);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

bool CPopupHooks::IsHeldPopupHookPending() noexcept
{
    return g_heldPopupHook.load() != nullptr;
}

void CPopupHooks::InstallHeldPopupHook() noexcept
{
    Install(g_heldPopupHook, HeldPopupHook);
}

bool CPopupHooks::IsLetThroughHookPending() noexcept
{
    return g_letThroughHook.load() != nullptr;
}

void CPopupHooks::InstallLetThroughHook() noexcept
{
    Install(g_letThroughHook, LetThroughHook);
}

bool CPopupHooks::IsExtentPending() noexcept
{
    return g_pendingExtent.load() != nullptr;
}

void CPopupHooks::InstallExtentHook(winlib::GlobalMemory extent) noexcept
{
    if (!extent || IsExtentPending())
        return;
    g_pendingExtent.store(extent.get());
    Install(g_extentHook, ExtentHook);
    if (g_extentHook.load())
        extent.release();
    else
        g_pendingExtent.store(nullptr);
}

void CPopupHooks::RemoveAll() noexcept
{
    for (std::atomic<HHOOK>* slot : {&g_heldPopupHook, &g_letThroughHook, &g_extentHook}) {
        if (const HHOOK hook = slot->exchange(nullptr))
            ::UnhookWindowsHookEx(hook);
    }
    if (const HGLOBAL extent = g_pendingExtent.exchange(nullptr))
        ::GlobalFree(extent);
}

HWND QueryOwnerCandidate(HWND focus, HWND active, HWND foreground, bool windowsNT4) noexcept
{
    if (focus)
        return focus;
    if (active)
        return active;
    // The foreground window of NT 4 may belong to another program's thread.
    return windowsNT4 ? nullptr : foreground;
}
