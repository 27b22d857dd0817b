/*
 * Ties a slider to its toolbar and tooltips by handling the slider's messages. Mouse messages are
 * relayed to the hover tip and then handled by the slider; while it holds the capture, its own tip
 * is rewritten with text from m_dragText. Selected notifications go on to the toolbar, and focus
 * changes are reported to the parent.
 */
#include "host/ic_slider_subclass.h"

#include <commctrl.h>

const winlib::MessageTable<CICSliderSubclass>& CICSliderSubclass::MessageMap()
{
    using S = CICSliderSubclass;
    static const winlib::MessageEntry<S> entries[] = {
        {WM_MOUSEMOVE, &S::OnMouse},   {WM_LBUTTONDOWN, &S::OnMouse}, {WM_LBUTTONUP, &S::OnMouse},
        {WM_RBUTTONDOWN, &S::OnMouse}, {WM_RBUTTONUP, &S::OnMouse},   {WM_MBUTTONDOWN, &S::OnMouse},
        {WM_MBUTTONUP, &S::OnMouse},   {WM_NOTIFY, &S::OnNotify},     {WM_SETFOCUS, &S::OnFocus},
        {WM_KILLFOCUS, &S::OnFocus},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CICSliderSubclass::OnMouse(UINT message, WPARAM wParam, LPARAM lParam, bool&)
{
    if (m_hWndHoverTip) {
        MSG relayed{Handle(), message, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {}};
        // The cast keeps the sign when a captured mouse is left of the slider: 0xFFFB becomes -5,
        // not 65531.
        relayed.pt.x = static_cast<short>(LOWORD(lParam));
        relayed.pt.y = static_cast<short>(HIWORD(lParam));
        ::SendMessageA(m_hWndHoverTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    // The slider goes first, so that ShowDragText reads the new position and its text is not
    // overwritten.
    const LRESULT answer = DefaultProc(message, wParam, lParam);
    // The slider writes its own tip (the bare position) as the thumb moves; ours follows.
    if (::GetCapture() == Handle())
        ShowDragText();
    return answer;
}

void CICSliderSubclass::ShowDragText() noexcept
{
    const HWND tip = reinterpret_cast<HWND>(::SendMessageA(Handle(), TBM_GETTOOLTIPS, 0, 0));
    if (!tip || !m_dragText)
        return;
    // The function is noexcept, so an exception from the callback would end the process; the
    // slider's own text stays instead.
    try {
        m_strDragText = m_dragText(static_cast<int>(::SendMessageA(Handle(), TBM_GETPOS, 0, 0)));
    } catch (...) {
        return;
    }
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    // Tool 0 is the tip's first; this call fills in the window and id by which the update below
    // finds it.
    if (!::SendMessageA(tip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&tool)))
        return;
    tool.lpszText = m_strDragText.data();
    ::SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

LRESULT CICSliderSubclass::OnNotify(UINT, WPARAM wParam, LPARAM lParam, bool& handled)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || (header->code != NM_CUSTOMDRAW && header->code != TTN_GETDISPINFOA &&
                    header->code != TTN_GETDISPINFOW && header->code != TTN_SHOW)) {
        handled = false;
        return 0;
    }
    // The toolbar's answer is returned because in custom draw it steers the further drawing.
    return ::SendMessageA(m_hWndToolbar, WM_NOTIFY, wParam, lParam);
}

LRESULT CICSliderSubclass::OnFocus(UINT message, WPARAM wParam, LPARAM lParam, bool&)
{
    const LRESULT answer = DefaultProc(message, wParam, lParam);
    NMHDR header{Handle(), static_cast<UINT_PTR>(::GetDlgCtrlID(Handle())),
                 static_cast<UINT>(message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS)};
    ::SendMessageA(::GetParent(Handle()), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    return answer;
}
