#include "foundation/thread_hooks.h"

#include "foundation/last_input_target.h"
#include "foundation/names.h"
#include "foundation/sp_mutex.h"
#include "foundation/utilities.h"
#include "winlib/callback_guard.h"
#include "winlib/handles.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

std::atomic<CThreadHooks::CreationHandler> g_creationHandler{nullptr};

struct ThreadRecord {
    DWORD threadId = 0;
    unsigned uses = 0;
    winlib::Hook mouse;
    winlib::Hook keyboard;
    winlib::Hook creation;
};

struct HookTable {
    CSPMutex mutex{names::kThreadMutex};
    std::vector<ThreadRecord> records;
    bool suspended = false;
};

HookTable& Table()
{
    static HookTable table;
    return table;
}

bool IsComboListBox(HWND window)
{
    // This is the window class of a combo box's drop-down list. Input there is not recorded, so
    // the previous target stays in place.
    return HasWindowClass(window, "ComboLBox");
}

LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam)
{
    winlib::CatchAll([&] {
        // HC_NOREMOVE reports a message that was only peeked at and will come again, so it is
        // skipped. The return leaves just the lambda; CallNextHookEx below still runs.
        if (code != HC_ACTION)
            return;
        switch (wParam) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK: {
            const HWND window = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->hwnd;
            if (!IsComboListBox(window))
                RecordMouseInputTarget(window);
            break;
        }
        default:
            break;
        }
    });
    // Windows ignores the first argument, so the procedure does not need to know its own hook
    // handle.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam)
{
    winlib::CatchAll([&] {
        // Bit 31 of the key data is the transition state: clear while the key goes down.
        if (code == HC_ACTION && (static_cast<DWORD>(lParam) & 0x80000000u) == 0) {
            // A thread hook runs on the thread that receives the key, which is the thread whose
            // focus GetFocus reports.
            const HWND focus = ::GetFocus();
            if (!IsComboListBox(focus))
                RecordKeyInputTarget(focus);
        }
    });
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const CThreadHooks::CreationHandler handler = g_creationHandler.load();
        const auto* creation = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        if (handler && creation && creation->lpcs)
            handler(reinterpret_cast<HWND>(wParam), *creation->lpcs);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void InstallMissing(ThreadRecord& record)
{
    if (!record.mouse)
        record.mouse.reset(::SetWindowsHookExA(WH_MOUSE, MouseHook, ModuleInstance(), record.threadId));
    if (!record.keyboard)
        record.keyboard.reset(::SetWindowsHookExA(WH_KEYBOARD, KeyboardHook, ModuleInstance(), record.threadId));
    if (!record.creation)
        record.creation.reset(::SetWindowsHookExA(WH_CBT, CreationHook, ModuleInstance(), record.threadId));
}

void RemoveHooks(ThreadRecord& record)
{
    record.mouse.reset();
    record.keyboard.reset();
    record.creation.reset();
}

std::vector<ThreadRecord>::iterator FindRecord(HookTable& table, DWORD threadId)
{
    return std::find_if(table.records.begin(), table.records.end(),
                        [threadId](const ThreadRecord& r) { return r.threadId == threadId; });
}

} // namespace

void CThreadHooks::SetCreationHandler(CreationHandler handler) noexcept
{
    g_creationHandler.store(handler);
}

void CThreadHooks::Acquire()
{
    HookTable& table = Table();
    const CSPMutexLock lock(table.mutex);
    const DWORD threadId = ::GetCurrentThreadId();
    auto it = FindRecord(table, threadId);
    if (it == table.records.end()) {
        ThreadRecord record;
        record.threadId = threadId;
        table.records.push_back(std::move(record));
        // push_back may have moved the records, so the iterator is taken afresh.
        it = table.records.end() - 1;
    }
    // While suspended only the count rises, and Resume installs the hooks later. Two Acquires and
    // one Release leave uses at 1 and the hooks in place.
    if (++it->uses == 1 && !table.suspended)
        InstallMissing(*it);
}

void CThreadHooks::Release()
{
    HookTable& table = Table();
    const CSPMutexLock lock(table.mutex);
    // The record is looked up by calling thread, so a Release must come from the thread that made
    // the Acquire; from a thread without a record it changes nothing.
    const auto it = FindRecord(table, ::GetCurrentThreadId());
    if (it == table.records.end())
        return;
    if (--it->uses == 0)
        table.records.erase(it);
}

unsigned CThreadHooks::UsesOfCurrentThread()
{
    HookTable& table = Table();
    const CSPMutexLock lock(table.mutex);
    const auto it = FindRecord(table, ::GetCurrentThreadId());
    return it == table.records.end() ? 0 : it->uses;
}

void CThreadHooks::RemoveAll()
{
    HookTable& table = Table();
    const CSPMutexLock lock(table.mutex);
    // The counts go too: a Release still to come finds no record, and the next Acquire starts
    // again at 1. The suspended flag keeps its value.
    table.records.clear();
}

void CThreadHooks::Suspend()
{
    HookTable& table = Table();
    const CSPMutexLock lock(table.mutex);
    // The flag also stops a first Acquire made from now on from installing hooks.
    table.suspended = true;
    for (ThreadRecord& record : table.records)
        RemoveHooks(record);
}

void CThreadHooks::Resume()
{
    HookTable& table = Table();
    const CSPMutexLock lock(table.mutex);
    table.suspended = false;
    for (ThreadRecord& record : table.records)
        InstallMissing(record);
}
