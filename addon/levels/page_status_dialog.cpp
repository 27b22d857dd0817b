/*
 * Shows a status report as wrapped text with pictures beside its lines, in a dialog that fits
 * itself around them. The report is built once in the constructor; the opening message measures it
 * and stores the text rectangle, which each paint then uses. Measuring and painting must agree on
 * font and format, or the text would no longer fit the window.
 */
#include "levels/page_status_dialog.h"

#include "resources/resource.h"

#include <algorithm>

namespace {

// Around the text on every side; the pictures stand in the left one.
constexpr int kMargin = 36;
constexpr int kPictureOffset = 27;
// Between the text and the Close button, and below the button.
constexpr int kButtonGap = 12;
// Shared by measuring and drawing so that both wrap alike. Without DT_NOPREFIX an ampersand in the
// text would become an underline.
constexpr UINT kTextFormat = DT_LEFT | DT_WORDBREAK | DT_EXTERNALLEADING | DT_NOPREFIX;

RECT WorkArea()
{
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

} // namespace

void DrawStatusReport(HDC dc, const StatusReport& report, const RECT& area, HIMAGELIST images)
{
    RECT text = area;
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    ::DrawTextA(dc, report.text.c_str(), static_cast<int>(report.text.size()), &text, kTextFormat);
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);

    TEXTMETRICA metrics{};
    int width = 0;
    int height = 0;
    // The text is already drawn here, so a missing image list or failed metrics costs only the
    // pictures.
    if (!images || !::GetTextMetricsA(dc, &metrics) || !::ImageList_GetIconSize(images, &width, &height))
        return;
    const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    for (const StatusPicture& picture : report.pictures) {
        const int y = area.top + picture.line * lineHeight + (lineHeight - height) / 2;
        ::ImageList_Draw(images, picture.image, dc, area.left - kPictureOffset, y, ILD_TRANSPARENT);
    }
}

CPageStatus::CPageStatus(const PageStatusFacts& facts, HIMAGELIST images)
    : MessageMapped(IDD_PAGE_STATUS), m_report(BuildStatusReport(facts)), m_images(images)
{
}

const winlib::MessageTable<CPageStatus>& CPageStatus::MessageMap()
{
    static const winlib::MessageEntry<CPageStatus> entries[] = {
        {WM_INITDIALOG, &CPageStatus::OnInitDialog},
        {WM_PAINT, &CPageStatus::OnPaint},
        {WM_COMMAND, &CPageStatus::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

// The dialog takes the size of its text, wrapped no wider than the work area.
LRESULT CPageStatus::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    SetDialogIcon();
    const RECT work = WorkArea();
    // Only the width limits the text: DT_CALCRECT narrows the right edge to the longest line and
    // sets the bottom to the wrapped height.
    RECT text{0, 0, work.right - work.left - 2 * kMargin, 0};
    const HDC dc = ::GetDC(Handle());
    // A null answer means the dialog uses the system font, which a fresh device context already
    // has selected.
    const auto font = reinterpret_cast<HFONT>(::SendMessageA(Handle(), WM_GETFONT, 0, 0));
    const HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
    ::DrawTextA(dc, m_report.text.c_str(), static_cast<int>(m_report.text.size()), &text, kTextFormat | DT_CALCRECT);
    if (oldFont)
        ::SelectObject(dc, oldFont);
    ::ReleaseDC(Handle(), dc);
    m_textArea = {kMargin, kMargin, kMargin + text.right, kMargin + text.bottom};

    const HWND close = ::GetDlgItem(Handle(), IDOK);
    RECT button{};
    ::GetWindowRect(close, &button);
    const int buttonWidth = button.right - button.left;
    const int buttonHeight = button.bottom - button.top;
    // A text 300 wide ends at 336 and gives a client width of 372. For a very short text the
    // button with its two margins sets the width instead.
    const int clientWidth = std::max<int>(m_textArea.right + kMargin, buttonWidth + 2 * kMargin);
    const int buttonTop = m_textArea.bottom + kButtonGap;
    const int clientHeight = buttonTop + buttonHeight + kButtonGap + kMargin / 2;
    ::MoveWindow(close, (clientWidth - buttonWidth) / 2, buttonTop, buttonWidth, buttonHeight, FALSE);

    // The sizes so far are client sizes; the frame and caption are added before the window itself
    // is sized and centred.
    RECT frame{0, 0, clientWidth, clientHeight};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrA(Handle(), GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrA(Handle(), GWL_EXSTYLE)));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    ::SetWindowPos(Handle(), nullptr, work.left + (work.right - work.left - width) / 2,
                   work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER);
    // TRUE leaves it to the system to set the initial focus.
    return TRUE;
}

LRESULT CPageStatus::OnPaint(UINT, WPARAM, LPARAM, bool&)
{
    PAINTSTRUCT paint{};
    const HDC dc = ::BeginPaint(Handle(), &paint);
    const auto font = reinterpret_cast<HFONT>(::SendMessageA(Handle(), WM_GETFONT, 0, 0));
    const HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
    DrawStatusReport(dc, m_report, m_textArea, m_images);
    if (oldFont)
        ::SelectObject(dc, oldFont);
    ::EndPaint(Handle(), &paint);
    return 0;
}

LRESULT CPageStatus::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    const WORD id = LOWORD(wParam);
    // Esc arrives as IDCANCEL. Other commands are passed on as not handled.
    if (id != IDOK && id != IDCANCEL) {
        handled = false;
        return 0;
    }
    EndDialog(id);
    return 0;
}
