/*
 * Lays out a dialog's child windows in proportion to its client area. InitResize takes a snapshot
 * of the children and picks a mode for each from its class and style. ResizeControls turns that
 * snapshot and the new client size into rectangles, passes them through AdjustLayout and applies
 * the result as one batch. LimitSizing works apart from this, on the outer window rectangle, with
 * the outer size at InitResize as the minimum. Before InitResize has run, ResizeControls does
 * nothing and the minimum is zero.
 */
#include "foundation/aw_resize_mixin.h"

#include "foundation/no_case.h"
#include "foundation/utilities.h"

namespace {

LONG Round(double value)
{
    // The cast drops the fraction, so for coordinates from zero up the added half rounds to the
    // nearest: 10.4 stays 10, 10.5 becomes 11.
    return static_cast<LONG>(value + 0.5);
}

bool ClassIs(const char* className, const char* expected)
{
    return EqualsNoCase(className, expected);
}

} // namespace

ResizeMode ResizeModeFor(const char* className, LONG style)
{
    if (ClassIs(className, "Edit") || IsRichEditClass(className))
        return (style & ES_MULTILINE) ? kResizeScale : kResizeStretch;
    // The button type is a number in the low four bits, not a flag, so it is masked out and
    // compared whole. A group box has to grow with the controls it surrounds; other buttons keep
    // their size.
    if (ClassIs(className, "BUTTON"))
        return (style & 0xF) == BS_GROUPBOX ? kResizeScale : kResizeMove;
    if (ClassIs(className, "static"))
        return ((style & SS_SUNKEN) || (style & 0x1F) == SS_GRAYFRAME) ? kResizeStretch : kResizeScale;
    if (ClassIs(className, "Combobox"))
        return kResizeStretch;
    if (ClassIs(className, "Listbox") || ClassIs(className, "SysListView32") ||
        ClassIs(className, "SysTreeView32") || ClassIs(className, "SysTabControl32"))
        return kResizeScale;
    return kResizeMove;
}

RECT ScaleRect(const RECT& initial, ResizeMode mode, double sx, double sy)
{
    RECT rect{};
    rect.left = Round(initial.left * sx);
    rect.top = Round(initial.top * sy);
    switch (mode) {
    case kResizeStretch:
        rect.right = Round(initial.right * sx);
        // The height comes from the recorded rectangle: (10, 20, 110, 40) at sx 1.5 and sy 2
        // becomes (15, 40, 165, 60), still 20 high.
        rect.bottom = rect.top + (initial.bottom - initial.top);
        break;
    case kResizeMove:
        rect.right = rect.left + (initial.right - initial.left);
        rect.bottom = rect.top + (initial.bottom - initial.top);
        break;
    case kResizeScale:
        // Each edge is scaled by itself, so two controls that shared an edge in the snapshot still
        // share it after rounding.
        rect.right = Round(initial.right * sx);
        rect.bottom = Round(initial.bottom * sy);
        break;
    }
    return rect;
}

void LimitSizingRect(int edge, RECT& rect, int minWidth, int minHeight)
{
    if (rect.right - rect.left < minWidth) {
        // A drag on the left side keeps the right edge still: with a minimum of 300, left 250 and
        // right 500 give left 200.
        if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT)
            rect.left = rect.right - minWidth;
        else
            rect.right = rect.left + minWidth;
    }
    if (rect.bottom - rect.top < minHeight) {
        if (edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT)
            rect.bottom = rect.top + minHeight;
        else
            rect.top = rect.bottom - minHeight;
    }
}

void CAWResizeMixin::InitResize(HWND dialog)
{
    m_controls.clear();
    ::GetWindowRect(dialog, &m_initialWindowRect);
    RECT client{};
    ::GetClientRect(dialog, &client);
    m_nInitialClientWidth = client.right - client.left;
    m_nInitialClientHeight = client.bottom - client.top;
    m_nMinWidth = m_initialWindowRect.right - m_initialWindowRect.left;
    m_nMinHeight = m_initialWindowRect.bottom - m_initialWindowRect.top;

    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // GetWindowRect answers in screen coordinates, while child windows are placed in the
        // dialog's client coordinates. The RECT is converted as two points.
        RECT rect{};
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rect), 2);
        char className[51] = {};
        ::GetClassNameA(child, className, sizeof className);
        const LONG style = static_cast<LONG>(::GetWindowLongPtrA(child, GWL_STYLE));
        m_controls.push_back(ControlEntry{child, rect, ResizeModeFor(className, style)});
    }
}

void CAWResizeMixin::ResizeControls(int cx, int cy)
{
    // A WM_SIZE can arrive before InitResize; the test also keeps the divisions below from
    // dividing by zero.
    if (m_controls.empty() || m_nInitialClientWidth <= 0 || m_nInitialClientHeight <= 0)
        return;
    const double sx = static_cast<double>(cx) / m_nInitialClientWidth;
    const double sy = static_cast<double>(cy) / m_nInitialClientHeight;

    std::vector<LayoutEntry> layout;
    layout.reserve(m_controls.size());
    for (const ControlEntry& control : m_controls)
        layout.push_back(LayoutEntry{::GetDlgCtrlID(control.window), control.window,
                                     ScaleRect(control.rect, control.mode, sx, sy)});

    // This runs before the batch is sized and filled, so changed, added or removed entries all
    // take effect.
    AdjustLayout(layout, cx, cy);

    HDWP batch = ::BeginDeferWindowPos(static_cast<int>(layout.size()));
    for (const LayoutEntry& entry : layout) {
        if (!batch)
            break;
        // Each call may return a different handle, which must replace the old one. Null means the
        // batch has failed, and EndDeferWindowPos must then not be called.
        batch = ::DeferWindowPos(batch, entry.window, nullptr, entry.rect.left, entry.rect.top,
                                 entry.rect.right - entry.rect.left, entry.rect.bottom - entry.rect.top,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (batch)
        ::EndDeferWindowPos(batch);

    // A hidden control gets no WM_SIZE from the move; tell it its new size all the same,
    // so that it is laid out when it is shown.
    for (const LayoutEntry& entry : layout) {
        if (::IsWindowVisible(entry.window))
            continue;
        RECT client{};
        ::GetClientRect(entry.window, &client);
        ::PostMessageA(entry.window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
}

void CAWResizeMixin::LimitSizing(int edge, RECT* rect) const
{
    if (rect)
        LimitSizingRect(edge, *rect, m_nMinWidth, m_nMinHeight);
}

void CAWResizeMixin::AdjustLayout(std::vector<LayoutEntry>&, int, int) {}
