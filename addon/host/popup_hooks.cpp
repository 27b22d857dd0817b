#include "host/popup_hooks.h"

#include "foundation/messages.h"
#include "foundation/names.h"
#include "foundation/no_case.h"
#include "foundation/popup_handoff.h"
#include "foundation/popup_state_codes.h"
#include "foundation/settings.h"
#include "foundation/shared_state.h"
#include "foundation/utilities.h"
#include "foundation/window_finding.h"
#include "foundation/windows_platform.h"
#include "host/sp_top_subclass2.h"
#include "popup/query/sp_query_window.h"
#include "winlib/callback_guard.h"
#include "winlib/critical_section.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>

namespace {

// The pending hooks of this process. The hooks are system-wide, so the module also runs
// them in other processes that create windows; there these are null and the hooks only
// pass the call on: a frame of another process can use nothing this process handed off.
std::atomic<HHOOK> g_heldPopupHook{nullptr};
std::atomic<HHOOK> g_letThroughHook{nullptr};
std::atomic<HHOOK> g_extentHook{nullptr};

// Sizes of windows the add-on opens again: the one waiting for its frame, and those given
// to frames. A frame's size property holds only a serial that this table knows, so a
// value other programs put there is never taken for memory.
struct FrameExtent {
    HWND frame;
    SIZE size;
};
struct Extents {
    winlib::CriticalSection lock;
    std::optional<SIZE> pending;
    std::map<UINT_PTR, FrameExtent> given;
    UINT_PTR serial = 0;
};

Extents& ProcessExtents()
{
    static Extents extents;
    return extents;
}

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
    if (EqualsNoCase(className, names::kBrowserFrameClass) ||
        (cabinetToo && EqualsNoCase(className, names::kShellFrameClass)))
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
    std::optional<PopupHandoff> handoff = TakePendingHandoff();
    if (!handoff)
        return; // nothing handed off for this frame: it is left as it is
    const bool ask = handoff->ask;
    const HWND origin = handoff->originWindow;
    const HWND query = CSPQueryWindow::CreateIn(frame, std::move(*handoff));
    if (!query)
        return; // without a query window nobody could carry the popup
    ::PostMessageA(query, PopupStateMsg(), kQueryStart, 0);
    if (!ask) {
        const LONG_PTR style = CSPTopSubclass2::kHiddenFrameExStyle;
        creation.lpcs->dwExStyle |= static_cast<DWORD>(style);
        ::SetWindowLongPtrA(frame, GWL_EXSTYLE, ::GetWindowLongPtrA(frame, GWL_EXSTYLE) | style);
        RememberQueryOwner();
    }
    CSPTopSubclass2::SubclassFrame(frame, !ask, origin);
}

// Each hook runs in whatever thread creates a window, of whatever program: nothing it
// meets may travel on into that thread's window creation.
LRESULT CALLBACK HeldPopupHook(int code, WPARAM wParam, LPARAM lParam)
{
    winlib::CatchAll([&] {
        const HWND frame = BrowserFrameBeingCreated(code, wParam, lParam, true);
        if (frame && ClaimHook(g_heldPopupHook))
            HoldPopupFrame(frame, *reinterpret_cast<CBT_CREATEWNDA*>(lParam));
    });
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK LetThroughHook(int code, WPARAM wParam, LPARAM lParam)
{
    winlib::CatchAll([&] {
        const HWND frame = BrowserFrameBeingCreated(code, wParam, lParam, true);
        if (frame && ClaimHook(g_letThroughHook)) {
            ::SetPropA(frame, names::kPopupFrameProperty, reinterpret_cast<HANDLE>(names::kPopupFrameLetThrough));
            CSPTopSubclass2::SubclassFrame(frame, false, nullptr);
        }
    });
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK ExtentHook(int code, WPARAM wParam, LPARAM lParam)
{
    winlib::CatchAll([&] {
        const HWND frame = BrowserFrameBeingCreated(code, wParam, lParam, false);
        if (!frame || !ClaimHook(g_extentHook))
            return;
        // The new frame's band takes the size once it has a page to measure.
        Extents& extents = ProcessExtents();
        const std::lock_guard<winlib::CriticalSection> guard(extents.lock);
        if (extents.pending) {
            const UINT_PTR serial = ++extents.serial;
            if (::SetPropA(frame, names::kWindowSizeProperty, reinterpret_cast<HANDLE>(serial)))
                extents.given[serial] = FrameExtent{frame, *extents.pending};
            extents.pending.reset();
        }
    });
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
    Extents& extents = ProcessExtents();
    const std::lock_guard<winlib::CriticalSection> guard(extents.lock);
    return extents.pending.has_value();
}

void CPopupHooks::InstallExtentHook(SIZE extent) noexcept
{
    Extents& extents = ProcessExtents();
    {
        const std::lock_guard<winlib::CriticalSection> guard(extents.lock);
        if (extents.pending)
            return;
        extents.pending = extent;
    }
    Install(g_extentHook, ExtentHook);
    if (!g_extentHook.load()) {
        const std::lock_guard<winlib::CriticalSection> guard(extents.lock);
        extents.pending.reset();
    }
}

std::optional<SIZE> CPopupHooks::TakeFrameExtent(HWND frame) noexcept
{
    const auto serial = reinterpret_cast<UINT_PTR>(::RemovePropA(frame, names::kWindowSizeProperty));
    if (!serial)
        return std::nullopt;
    Extents& extents = ProcessExtents();
    const std::lock_guard<winlib::CriticalSection> guard(extents.lock);
    const auto found = extents.given.find(serial);
    if (found == extents.given.end() || found->second.frame != frame)
        return std::nullopt;
    const SIZE size = found->second.size;
    extents.given.erase(found);
    return size;
}

void CPopupHooks::RemoveAll() noexcept
{
    for (std::atomic<HHOOK>* slot : {&g_heldPopupHook, &g_letThroughHook, &g_extentHook}) {
        if (const HHOOK hook = slot->exchange(nullptr))
            ::UnhookWindowsHookEx(hook);
    }
    Extents& extents = ProcessExtents();
    const std::lock_guard<winlib::CriticalSection> guard(extents.lock);
    extents.pending.reset();
    extents.given.clear();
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
