// What our window objects share, whether they created their window (Window), attached to
// someone else's (WindowSubclass) or run a dialog (Dialog):
//
// - a message map: a static table of {message, handler} in the derived class, reached
//   through MessageMapped, which every object kind wraps (WindowImpl, SubclassImpl,
//   DialogImpl). A handler is
//       LRESULT OnSomething(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
//   `handled` comes in true; a handler that clears it lets the next entry for the same
//   message, then the base class's map, then the default processing have the message.
//   A derived class's map runs before its base class's;
// - no C++ exception ever reaches user32: a handler that throws counts as not handled
//   and the message gets its default answer;
// - the final message: after WM_NCDESTROY, once no handler of the object is running any
//   more, OnFinalMessage runs; an object handed to its window with ReleaseToWindow then
//   deletes itself. A handler that destroys its own window can therefore go on using the
//   object until it returns.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>

namespace winlib {

template <typename T>
struct MessageEntry {
    UINT message;
    LRESULT (T::*handler)(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
};

template <typename T>
struct MessageTable {
    const MessageEntry<T>* entries;
    std::size_t count;
};

template <typename T, std::size_t N>
MessageTable<T> MakeMessageTable(const MessageEntry<T> (&entries)[N]) noexcept
{
    return MessageTable<T>{entries, N};
}

class WindowBase {
public:
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;
    virtual ~WindowBase() = default;

    // The window while the object is attached to it; null before and after.
    HWND Handle() const noexcept { return m_hWnd; }

protected:
    WindowBase() noexcept = default;

    // The message map; true when handled, with the answer in `result`.
    virtual bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Runs after the window's last message; `hwnd` no longer names a window.
    virtual void OnFinalMessage(HWND hwnd);
    // Lets go of the window's data that points at the object (at WM_NCDESTROY).
    virtual void ForgetWindow() noexcept = 0;

    // Brackets every message delivered to the object, so that the final message waits until
    // the outermost handler of the object has returned. Its destructor may delete the object.
    class MessageScope {
    public:
        explicit MessageScope(WindowBase& target) noexcept : m_target(target) { ++m_target.m_nDepth; }
        ~MessageScope() { m_target.LeaveMessage(); }
        MessageScope(const MessageScope&) = delete;
        MessageScope& operator=(const MessageScope&) = delete;

    private:
        WindowBase& m_target;
    };

    // The map's answer, exceptions caught: false when not handled (or when a handler threw).
    bool TryProcess(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) noexcept;

    // One message for a window procedure: the map's answer or the fallback's (the default
    // processing), and the bookkeeping of WM_NCDESTROY. The object may be gone on return.
    template <typename Fallback>
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, Fallback&& fallback) noexcept
    {
        MessageScope scope(*this);
        LRESULT result = 0;
        if (!TryProcess(message, wParam, lParam, result))
            result = fallback();
        if (message == WM_NCDESTROY)
            WindowGone();
        return result;
    }

    void Attach(HWND hwnd) noexcept { m_hWnd = hwnd; }
    // The window's last message has been seen: detach and let the final message follow.
    void WindowGone() noexcept;

private:
    template <typename T>
    friend T* ReleaseToWindow(std::unique_ptr<T> object) noexcept;

    void LeaveMessage() noexcept;

    HWND m_hWnd = nullptr;
    HWND m_hGoneWnd = nullptr;
    int m_nDepth = 0;
    bool m_bDeleteSelf = false;
};

// Hands an object to its window: it deletes itself after the window's last message. The
// object must be attached to a window (created, subclassed or a modeless dialog); when it
// is not, it is deleted at once and null is returned. Otherwise the borrowed pointer.
template <typename T>
T* ReleaseToWindow(std::unique_ptr<T> object) noexcept
{
    if (!object || !object->Handle())
        return nullptr;
    static_cast<WindowBase&>(*object).m_bDeleteSelf = true;
    return object.release();
}

// The message map layer of class Derived over Base (a window object kind, or a class
// derived from one that has its own map): Derived provides
//     static const winlib::MessageTable<Derived>& MessageMap();   (public)
template <typename Derived, typename Base>
class MessageMapped : public Base {
protected:
    using Base::Base;

    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        const MessageTable<Derived>& table = Derived::MessageMap();
        Derived& self = static_cast<Derived&>(*this);
        for (std::size_t i = 0; i < table.count; ++i) {
            if (table.entries[i].message != message)
                continue;
            bool handled = true;
            const LRESULT answer = (self.*table.entries[i].handler)(message, wParam, lParam, handled);
            if (handled) {
                result = answer;
                return true;
            }
        }
        return Base::ProcessWindowMessage(message, wParam, lParam, result);
    }
};

} // namespace winlib
