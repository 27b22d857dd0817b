#include "winlib/window_subclass.h"

#include "winlib/module_instance.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <utility>

namespace winlib {

// The window owns its links: the window property names the top one of this module, each
// names the one below it. Several links mean several subclassings, ours or with other
// procedures in between.
struct SubclassLink {
    WindowSubclass* object; // null: a pass-through left behind by Unsubclass
    WNDPROC previous;       // the procedure that was installed before this link
    SubclassLink* below;    // the next link of ours further down the chain
    bool wide;
};

namespace {

// A message on its way from one of our links to the procedure below it. When that procedure
// is someone else's and calls ours in turn, the record says to go on with the link below
// instead of starting again at the top. Only the window and the message are compared: a
// procedure of the other character set hands on converted parameters.
struct PassOnRecord {
    HWND hwnd;
    UINT message;
    SubclassLink* next;
    bool taken;
    PassOnRecord* outer;
};

thread_local PassOnRecord* t_pPassOn = nullptr;

// One property name per module: the add-on and the program that hosts it each bring their own
// copy of this code, procedure and chain, and may both subclass one window.
const char* PropertyName()
{
    static const std::string name = [] {
        char buffer[48];
        std::snprintf(buffer, sizeof(buffer), "winlib.subclass.%p", static_cast<void*>(ModuleInstance()));
        return std::string(buffer);
    }();
    return name.c_str();
}

} // namespace

struct SubclassChain {
    static WNDPROC OurProc() noexcept { return &WindowSubclass::SubclassProc; }

    static SubclassLink* Top(HWND hwnd) noexcept
    {
        return static_cast<SubclassLink*>(::GetPropA(hwnd, PropertyName()));
    }

    static bool SetTop(HWND hwnd, SubclassLink* link) noexcept
    {
        if (link)
            return ::SetPropA(hwnd, PropertyName(), link) != FALSE;
        ::RemovePropA(hwnd, PropertyName());
        return true;
    }

    static bool Contains(HWND hwnd, const SubclassLink* link) noexcept
    {
        for (const SubclassLink* each = Top(hwnd); each; each = each->below) {
            if (each == link)
                return true;
        }
        return false;
    }

    static WNDPROC InstalledProc(HWND hwnd, bool wide) noexcept
    {
        return reinterpret_cast<WNDPROC>(wide ? ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)
                                              : ::GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
    }

    static LONG_PTR InstallProc(HWND hwnd, bool wide, WNDPROC proc) noexcept
    {
        const LONG_PTR value = reinterpret_cast<LONG_PTR>(proc);
        return wide ? ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, value)
                    : ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, value);
    }

    // The link that a message handed on by one of ours is meant for, if this is that message.
    static SubclassLink* TakePassedOn(HWND hwnd, UINT message) noexcept
    {
        PassOnRecord* record = t_pPassOn;
        if (!record || record->taken || record->hwnd != hwnd || record->message != message)
            return nullptr;
        record->taken = true;
        // The procedure in between may have changed the chain meanwhile.
        return Contains(hwnd, record->next) ? record->next : nullptr;
    }

    static LRESULT PassOn(const SubclassLink& link, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept
    {
        const WNDPROC previous = link.previous;
        const bool wide = link.wide;
        PassOnRecord record = {hwnd, message, link.below, false, t_pPassOn};
        if (record.next)
            t_pPassOn = &record;
        const LRESULT result = wide ? ::CallWindowProcW(previous, hwnd, message, wParam, lParam)
                                    : ::CallWindowProcA(previous, hwnd, message, wParam, lParam);
        if (record.next)
            t_pPassOn = record.outer;
        return result;
    }

    static void Discard(SubclassLink* link) noexcept { std::unique_ptr<SubclassLink> owned(link); }

    // Takes a link out of the chain. Its procedure can be put back when it is on top; a link
    // right below another of ours is skipped by that one. Anywhere else another procedure still
    // calls ours, so the link stays as a pass-through, until the window's last message, when
    // every link can go because no message follows.
    static void Remove(HWND hwnd, SubclassLink* link, bool windowEnding) noexcept
    {
        SubclassLink* top = Top(hwnd);
        if (link == top && InstalledProc(hwnd, link->wide) == OurProc()) {
            InstallProc(hwnd, link->wide, link->previous);
            SetTop(hwnd, link->below);
            Discard(link);
            return;
        }
        SubclassLink* above = top;
        while (above && above->below != link)
            above = above->below;
        const bool aboveCallsUs = above && above->previous == OurProc() && above->wide == link->wide;
        if (!aboveCallsUs && !windowEnding) {
            link->object = nullptr;
            return;
        }
        if (above) {
            if (aboveCallsUs)
                above->previous = link->previous;
            above->below = link->below;
        } else if (link == top) {
            SetTop(hwnd, link->below);
        }
        Discard(link);
    }
};

WindowSubclass::~WindowSubclass()
{
    Unsubclass();
}

bool WindowSubclass::Subclass(HWND hwnd) noexcept
{
    if (m_pLink || !::IsWindow(hwnd) || ::GetWindowThreadProcessId(hwnd, nullptr) != ::GetCurrentThreadId())
        return false;
    const bool wide = ::IsWindowUnicode(hwnd) != FALSE;
    SubclassLink* below = SubclassChain::Top(hwnd);
    std::unique_ptr<SubclassLink> link(new (std::nothrow) SubclassLink{this, nullptr, below, wide});
    if (!link || !SubclassChain::SetTop(hwnd, link.get()))
        return false;
    // No message can reach the window between the two calls: it belongs to this thread.
    ::SetLastError(0);
    const LONG_PTR previous = SubclassChain::InstallProc(hwnd, wide, SubclassChain::OurProc());
    if (!previous && ::GetLastError() != 0) {
        SubclassChain::SetTop(hwnd, below);
        return false;
    }
    link->previous = reinterpret_cast<WNDPROC>(previous);
    m_pLink = link.release();
    Attach(hwnd);
    return true;
}

bool WindowSubclass::Unsubclass() noexcept
{
    if (!m_pLink)
        return false;
    SubclassChain::Remove(Handle(), std::exchange(m_pLink, nullptr), false);
    Attach(nullptr);
    return true;
}

bool WindowSubclass::IsWide() const noexcept
{
    return m_pLink && m_pLink->wide;
}

LRESULT WindowSubclass::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    if (!m_pLink)
        return 0;
    return SubclassChain::PassOn(*m_pLink, Handle(), message, wParam, lParam);
}

void WindowSubclass::ForgetWindow() noexcept
{
    SubclassChain::Remove(Handle(), std::exchange(m_pLink, nullptr), true);
}

LRESULT CALLBACK WindowSubclass::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    SubclassLink* link = SubclassChain::TakePassedOn(hwnd, message);
    if (!link)
        link = SubclassChain::Top(hwnd);
    if (!link) {
        // Our procedure with no chain left: nothing knows the procedure below any more.
        return ::IsWindowUnicode(hwnd) ? ::DefWindowProcW(hwnd, message, wParam, lParam)
                                       : ::DefWindowProcA(hwnd, message, wParam, lParam);
    }
    if (WindowSubclass* object = link->object) {
        return object->HandleMessage(message, wParam, lParam,
                                     [&] { return object->DefaultProc(message, wParam, lParam); });
    }
    const LRESULT result = SubclassChain::PassOn(*link, hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        SubclassChain::Remove(hwnd, link, true);
    return result;
}

} // namespace winlib
