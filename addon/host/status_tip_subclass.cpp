#include "host/status_tip_subclass.h"

#include "levels/page_status_dialog.h"

#include <algorithm>

namespace {

// The pictures stand 27 pixels left of the text and are 16 wide: a little more keeps them
// off the balloon's edge.
constexpr int kPictureMargin = 32;
constexpr int kMargin = 4;
constexpr UINT kTextFormat = DT_LEFT | DT_WORDBREAK | DT_EXTERNALLEADING | DT_NOPREFIX;

} // namespace

const winlib::MessageTable<CStatusTipSubclass>& CStatusTipSubclass::MessageMap()
{
    static const winlib::MessageEntry<CStatusTipSubclass> entries[] = {
        {WM_PAINT, &CStatusTipSubclass::OnPaint},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

RECT CStatusTipSubclass::StatusMargins() noexcept
{
    return RECT{kPictureMargin, kMargin, kMargin, kMargin};
}

bool CStatusTipSubclass::ShowsStatusTool() const noexcept
{
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    return ::SendMessageA(Handle(), TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&tool)) &&
           !(tool.uFlags & TTF_IDISHWND) && tool.uId == m_nTool;
}

HRGN CStatusTipSubclass::Outline() const noexcept
{
    HRGN outline = ::CreateRectRgn(0, 0, 0, 0);
    if (outline && ::GetWindowRgn(Handle(), outline) == ERROR) {
        ::DeleteObject(outline);
        outline = nullptr;
    }
    return outline;
}

// Where the control itself would put the text: it sized the window to the text, the margins
// and its own even insets around them, and a balloon's stem on top of that, above or below
// the body. The body is where the outline spans both a quarter and three quarters across
// (the stem is too narrow for both).
RECT CStatusTipSubclass::TextPlace(HDC dc, const std::string& text, const RECT& client) const noexcept
{
    const int maxWidth = static_cast<int>(::SendMessageA(Handle(), TTM_GETMAXTIPWIDTH, 0, 0));
    RECT size{0, 0, maxWidth > 0 ? maxWidth : client.right, 0};
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &size, kTextFormat | DT_CALCRECT);
    RECT body = client;
    if (const HRGN outline = Outline()) {
        const int left = client.right / 4;
        const int right = client.right * 3 / 4;
        const auto inBody = [&](int y) { return ::PtInRegion(outline, left, y) && ::PtInRegion(outline, right, y); };
        while (body.top < body.bottom && !inBody(body.top))
            ++body.top;
        while (body.bottom > body.top && !inBody(body.bottom - 1))
            --body.bottom;
        ::DeleteObject(outline);
    }
    const RECT margins = StatusMargins();
    const int insetX = (client.right - size.right - margins.left - margins.right) / 2;
    const int insetY = (body.bottom - body.top - size.bottom - margins.top - margins.bottom) / 2;
    const int x = client.left + std::max(insetX, 0) + margins.left;
    const int y = body.top + std::max(insetY, 0) + margins.top;
    return RECT{x, y, x + size.right, y + size.bottom};
}

// The control has sized itself to the text and the wide left margin; the text goes where it
// would have drawn it, and the pictures into the margin.
LRESULT CStatusTipSubclass::OnPaint(UINT message, WPARAM wParam, LPARAM lParam, bool&)
{
    if (!ShowsStatusTool() || !m_facts)
        return DefaultProc(message, wParam, lParam);
    StatusReport report;
    try {
        report = BuildStatusReport(m_facts());
    } catch (...) {
        return DefaultProc(message, wParam, lParam);
    }
    PAINTSTRUCT paint{};
    const HDC dc = ::BeginPaint(Handle(), &paint);
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const COLORREF background = static_cast<COLORREF>(::SendMessageA(Handle(), TTM_GETTIPBKCOLOR, 0, 0));
    const COLORREF textColour = static_cast<COLORREF>(::SendMessageA(Handle(), TTM_GETTIPTEXTCOLOR, 0, 0));
    if (const HBRUSH fill = ::CreateSolidBrush(background)) {
        ::FillRect(dc, &client, fill);
        ::DeleteObject(fill);
    }
    // A balloon's outline is its window region.
    if (const HRGN outline = Outline()) {
        if (const HBRUSH frame = ::CreateSolidBrush(textColour)) {
            ::FrameRgn(dc, outline, frame, 1, 1);
            ::DeleteObject(frame);
        }
        ::DeleteObject(outline);
    }
    const auto font = reinterpret_cast<HFONT>(::SendMessageA(Handle(), WM_GETFONT, 0, 0));
    const HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
    const RECT text = TextPlace(dc, report.text, client);
    DrawStatusReport(dc, report, text, m_images);
    if (oldFont)
        ::SelectObject(dc, oldFont);
    ::EndPaint(Handle(), &paint);
    return 0;
}
