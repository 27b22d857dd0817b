/*
 * Creates both panes as children of one frame, lays them on the same spot and keeps just one
 * visible and enabled. Create has to come before Switch, because Apply works on the frame and pane
 * windows it sets up. Switch stores the choice and resizes the frame but leaves its top left
 * corner where it is; centring happens only in Create.
 */
#include "popup/query/pane_pair.h"

#include "foundation/settings.h"

#include <algorithm>

namespace {

// Over the owner when it is on the screen (a visible popup), else in the middle of the
// screen's work area (a hidden or off-screen popup).
void CenterFrame(HWND frame)
{
    RECT area{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT around = area;
    const HWND owner = ::GetWindow(frame, GW_OWNER);
    RECT ownerRect{};
    // An owner that is hidden, or that does not touch the work area, leaves the work area itself
    // as the rectangle to centre in.
    if (owner && ::IsWindowVisible(owner) && ::GetWindowRect(owner, &ownerRect)) {
        RECT visible{};
        if (::IntersectRect(&visible, &ownerRect, &area))
            around = ownerRect;
    }
    RECT rect{};
    ::GetWindowRect(frame, &rect);
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    // For an owner from 100 to 500 and a frame 300 wide, x is 100 + (400 - 300) / 2 = 150.
    LONG x = around.left + ((around.right - around.left) - width) / 2;
    LONG y = around.top + ((around.bottom - around.top) - height) / 2;
    // An owner reaching over the edge could pull the frame off the screen: in a work area from 0
    // to 1000, x = 950 for a frame 300 wide is brought back to 700.
    x = std::max(area.left, std::min(x, area.right - width));
    y = std::max(area.top, std::min(y, area.bottom - height));
    ::SetWindowPos(frame, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

bool CPanePair::Create(HWND frame, bool showAdvanced)
{
    m_hWndFrame = frame;
    m_bAdvanced = showAdvanced;
    if (!m_basic.Create(frame) || !m_advanced.Create(frame))
        return false;
    ::SetWindowPos(m_basic.Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(m_advanced.Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Apply gives the frame its final size, which CenterFrame then measures, so the order matters.
    Apply();
    CenterFrame(frame);
    return true;
}

void CPanePair::Switch(bool advanced)
{
    WriteSetting(setting::ShowAdvanced, advanced);
    m_bAdvanced = advanced;
    Apply();
}

void CPanePair::Apply()
{
    CSPDialogBase& shown = m_bAdvanced ? m_advanced : m_basic;
    CSPDialogBase& hidden = m_bAdvanced ? m_basic : m_advanced;

    RECT pane{};
    ::GetWindowRect(shown.Handle(), &pane);
    // The pane's size is the client area the frame needs; AdjustWindowRectEx adds borders and
    // caption for the frame's current styles, with FALSE for no menu. The origin may turn
    // negative, so only the differences are used below.
    RECT frame{0, 0, pane.right - pane.left, pane.bottom - pane.top};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrA(m_hWndFrame, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrA(m_hWndFrame, GWL_EXSTYLE)));
    ::SetWindowPos(m_hWndFrame, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    ::ShowWindow(hidden.Handle(), SW_HIDE);
    ::EnableWindow(hidden.Handle(), FALSE);
    ::EnableWindow(shown.Handle(), TRUE);
    ::ShowWindow(shown.Handle(), SW_SHOW);
    // The focus may still be on a control of the pane just hidden, so it moves to the first tab
    // stop of the shown one.
    if (const HWND first = ::GetNextDlgTabItem(shown.Handle(), nullptr, FALSE))
        ::SetFocus(first);
}
