/*
 * Builds a plain frame and, inside it, a child of the class names::kToolbarClass, neither of them
 * visible. The handler travels as the child's creation parameter into its GWLP_USERDATA slot,
 * where ToolbarProc looks it up each time NotifyMsg() arrives.
 */
#include "support/toolbar_window.h"

#include "foundation/messages.h"
#include "foundation/names.h"

namespace test {

namespace {

constexpr char kFrameClass[] = "AdwardenTestsFrame";

LRESULT CALLBACK ToolbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The creation parameter is only handed over during creation, so it is stored now. The message
    // then goes on to DefWindowProcA, whose result lets the creation continue.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (message == NotifyMsg()) {
        // With a null handler the notice is still answered with 1, only nobody is told.
        if (const auto handler = reinterpret_cast<ToolbarNoticeHandler>(::GetWindowLongPtrA(window, GWLP_USERDATA)))
            handler(lParam);
        return 1;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

void RegisterClasses()
{
    // The initializer of a static local runs once, even when several threads arrive together, so
    // later frames reuse both classes.
    static const bool registered = [] {
        WNDCLASSA frame = {};
        frame.lpfnWndProc = ::DefWindowProcA;
        frame.hInstance = ::GetModuleHandleA(nullptr);
        frame.lpszClassName = kFrameClass;
        ::RegisterClassA(&frame);
        WNDCLASSA toolbar = frame;
        toolbar.lpfnWndProc = ToolbarProc;
        toolbar.lpszClassName = names::kToolbarClass;
        ::RegisterClassA(&toolbar);
        return true;
    }();
    (void)registered;
}

} // namespace

HWND CreateToolbarFrame(ToolbarNoticeHandler handler)
{
    RegisterClasses();
    const HWND frame = ::CreateWindowExA(0, kFrameClass, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                         nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::CreateWindowExA(0, names::kToolbarClass, "", WS_CHILD, 0, 0, 100, 20, frame, nullptr,
                      ::GetModuleHandleA(nullptr), reinterpret_cast<void*>(handler));
    // The child's handle is not returned; it can be found through the frame, which takes the child
    // with it when destroyed.
    return frame;
}

} // namespace test
