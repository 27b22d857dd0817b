#include "host/sp_top_subclass2.h"

#include "foundation/messages.h"
#include "foundation/window_finding.h"

#include <memory>
#include <new>

namespace {

// PopupStateMsg codes answered here.
constexpr WPARAM kAskFrameState = 0;
constexpr WPARAM kOriginQuits = 7; // lParam: the frame of the browser window that quits

} // namespace

CSPTopSubclass2::CSPTopSubclass2(bool hidden, HWND origin) noexcept
    : m_bHidden(hidden), m_hWndOriginFrame(hidden ? FindTopLevelFrame(origin) : nullptr)
{
}

bool CSPTopSubclass2::SubclassFrame(HWND frame, bool hidden, HWND origin)
{
    std::unique_ptr<CSPTopSubclass2> subclass(new (std::nothrow) CSPTopSubclass2(hidden, origin));
    if (!subclass || !subclass->Subclass(frame))
        return false;
    winlib::ReleaseToWindow(std::move(subclass));
    return true;
}

const winlib::MessageTable<CSPTopSubclass2>& CSPTopSubclass2::MessageMap()
{
    // The message is registered at run time, so the table is made at the first message.
    static const winlib::MessageEntry<CSPTopSubclass2> entries[] = {
        {PopupStateMsg(), &CSPTopSubclass2::OnPopupState},
        {WM_CREATE, &CSPTopSubclass2::OnCreate},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CSPTopSubclass2::OnPopupState(UINT, WPARAM wParam, LPARAM lParam, bool&)
{
    if (wParam == kAskFrameState)
        return m_bHidden ? kFrameHiddenPopup : kFrameSubclassed;
    if (wParam == kOriginQuits && m_bHidden && m_hWndOriginFrame &&
        m_hWndOriginFrame == reinterpret_cast<HWND>(lParam))
        ::PostMessageA(Handle(), WM_CLOSE, 0, 0);
    return 0;
}

LRESULT CSPTopSubclass2::OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool&)
{
    const LRESULT result = DefaultProc(message, wParam, lParam);
    // Wine gives the window back the extended style it was asked for once the creation
    // hook has run, so the hidden style set there is applied again here.
    if (m_bHidden)
        ::SetWindowLongPtrA(Handle(), GWL_EXSTYLE,
                            ::GetWindowLongPtrA(Handle(), GWL_EXSTYLE) | kHiddenFrameExStyle);
    return result;
}
