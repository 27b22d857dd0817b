// Our object attached to a window that someone else created (a browser frame, a system
// dialog, a control):
//
//   class CFrameSubclass : public winlib::SubclassImpl<CFrameSubclass> { ...MessageMap()... };
//   auto subclass = std::make_unique<CFrameSubclass>();
//   if (subclass->Subclass(frame))
//       winlib::ReleaseToWindow(std::move(subclass));   // goes with the frame
//
// The window procedure is replaced with SetWindowLongPtr(GWLP_WNDPROC); unhandled messages
// go on to the previous procedure with CallWindowProc, and so does DefaultProc for a
// handler that wants the window's own processing first. A Unicode window is subclassed
// through the wide functions (IsWide()), so its text keeps every character: text-carrying
// messages then arrive in wide form. Only windows of the calling thread can be subclassed.
//
// Several subclasses can sit on one window, ours and other people's, in any order. At the
// window's last message every one of ours takes itself out; before that, Unsubclass puts the
// previous procedure back when ours is on top, and otherwise leaves a pass-through in the
// chain (the procedure above still calls ours) so that the object can go at once.
#pragma once

#include "winlib/window_base.h"

#include <windows.h>

namespace winlib {

struct SubclassLink; // one subclassing in a window's chain (window_subclass.cpp)

class WindowSubclass : public WindowBase {
public:
    ~WindowSubclass() override;

    // Attaches the object to `hwnd`; false when the object is attached already, the window
    // belongs to another thread or the procedure cannot be replaced.
    bool Subclass(HWND hwnd) noexcept;
    // Detaches the object; false when it was not attached. A handler that unsubclasses
    // answers its message itself (DefaultProc answers 0 afterwards).
    bool Unsubclass() noexcept;

    bool IsWide() const noexcept;

    // The previous procedure's processing of a message.
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

protected:
    WindowSubclass() noexcept = default;

private:
    friend struct SubclassChain;

    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void ForgetWindow() noexcept override;

    SubclassLink* m_pLink = nullptr;
};

// Derived provides its MessageMap().
template <typename Derived, typename Base = WindowSubclass>
class SubclassImpl : public MessageMapped<Derived, Base> {
protected:
    using MessageMapped<Derived, Base>::MessageMapped;
};

} // namespace winlib
