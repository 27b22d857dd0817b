/*
 * Shows what is known about a download and turns the user's choice into a dialog result, a list
 * entry and two flags for the caller. OnInitDialog fills the fields and prepares the look object
 * and link font that later paint messages use. BoxClicked keeps the two boxes and the Yes and No
 * buttons in step, and Install and Refuse check the boxes again before they act. A list entry is
 * made before the dialog ends, while the dialog can still own the messages about it.
 */
#include "guard/publisher_warning.h"

#include "guard/publisher_help_link.h"
#include "guard/publisher_lists.h"
#include "guard/publisher_question.h"
#include "resources/resource.h"

namespace {

constexpr COLORREF kLinkColour = RGB(0, 0, 192);

HFONT CreateLinkFont(HWND dialog)
{
    const HDC dc = ::GetDC(dialog);
    // Ten points in pixels, negative so that CreateFont takes it as character height rather than
    // cell height: at 96 dots per inch 10 * 96 / 72 rounds to 13, giving -13. Without a device
    // context 96 is assumed.
    const int height = -::MulDiv(10, dc ? ::GetDeviceCaps(dc, LOGPIXELSY) : 96, 72);
    if (dc)
        ::ReleaseDC(dialog, dc);
    return ::CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, TRUE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
}

} // namespace

CPublisherWarning::CPublisherWarning(PublisherHelpFacts facts, HWND band)
    : MessageMapped(IDD_PUBLISHER_WARNING), m_facts(std::move(facts)), m_hWndBand(band)
{
}

const winlib::MessageTable<CPublisherWarning>& CPublisherWarning::MessageMap()
{
    using W = CPublisherWarning;
    static const winlib::MessageEntry<W> entries[] = {
        {WM_INITDIALOG, &W::OnInitDialog},      {WM_ERASEBKGND, &W::OnEraseBackground},
        {WM_CTLCOLORSTATIC, &W::OnControlColor}, {WM_CTLCOLORBTN, &W::OnControlColor},
        {WM_DRAWITEM, &W::OnDrawItem},          {WM_COMMAND, &W::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CPublisherWarning::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    SetDialogIcon();
    m_look.Attach(Handle());
    m_linkFont.reset(CreateLinkFont(Handle()));
    ::SetDlgItemTextA(Handle(), IDC_WARNING_PUBLISHER, m_facts.publisher.c_str());
    ::SetDlgItemTextA(Handle(), IDC_WARNING_PROGRAM, m_facts.program.c_str());
    ::SetDlgItemTextA(Handle(), IDC_WARNING_PAGE, m_facts.page.c_str());
    ::SetDlgItemTextA(Handle(), IDC_WARNING_DOWNLOAD, m_facts.download.c_str());
    // The safe answer has the focus: Enter never installs what the user has not read about.
    ::SetFocus(::GetDlgItem(Handle(), IDNO));
    // FALSE keeps the focus just set; TRUE would let the system move it to its default control.
    return FALSE;
}

LRESULT CPublisherWarning::OnEraseBackground(UINT, WPARAM wParam, LPARAM, bool&)
{
    return m_look.EraseBackground(Handle(), reinterpret_cast<HDC>(wParam));
}

// Serves static controls and buttons alike; the system paints their background with the brush
// returned here.
LRESULT CPublisherWarning::OnControlColor(UINT, WPARAM wParam, LPARAM, bool&)
{
    return m_look.ControlColor(reinterpret_cast<HDC>(wParam));
}

LRESULT CPublisherWarning::OnDrawItem(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item && item->CtlID == IDC_WARNING_HELP_LINK) {
        DrawHelpLink(*item);
        return TRUE;
    }
    if (m_look.DrawBanner(item))
        return TRUE;
    handled = false;
    return FALSE;
}

void CPublisherWarning::DrawHelpLink(const DRAWITEMSTRUCT& item) const
{
    char text[128] = {};
    ::GetWindowTextA(item.hwndItem, text, sizeof text);
    RECT area = item.rcItem;
    m_look.EraseBackground(item.hwndItem, item.hDC);
    const HGDIOBJ previous = m_linkFont ? ::SelectObject(item.hDC, m_linkFont.get()) : nullptr;
    ::SetTextColor(item.hDC, kLinkColour);
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::DrawTextA(item.hDC, text, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The old font goes back before the device context is given up, as a font still selected there
    // could not be deleted properly later.
    if (previous)
        ::SelectObject(item.hDC, previous);
    // The system draws no focus mark on an owner-drawn button, so without this keyboard users
    // would not see that the link has the focus.
    if (item.itemState & ODS_FOCUS)
        ::DrawFocusRect(item.hDC, &item.rcItem);
}

LRESULT CPublisherWarning::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    switch (LOWORD(wParam)) {
    case IDC_WARNING_NEVER_TRUST:
        BoxClicked(IDC_WARNING_NEVER_TRUST, IDC_WARNING_DONT_ASK);
        break;
    case IDC_WARNING_DONT_ASK:
        BoxClicked(IDC_WARNING_DONT_ASK, IDC_WARNING_NEVER_TRUST);
        break;
    case IDC_WARNING_HELP_LINK:
        // The facts go by value, so the scriptingOff set for the address does not reach m_facts.
        OpenPublisherHelp(Handle(), m_hWndBand, m_facts);
        break;
    case IDYES:
        Install();
        break;
    case IDNO:
        Refuse();
        break;
    case IDCANCEL:
        EndDialog(IDCANCEL);
        break;
    default:
        handled = false;
        break;
    }
    return 0;
}

bool CPublisherWarning::IsChecked(int id) const
{
    return ::IsDlgButtonChecked(Handle(), id) == BST_CHECKED;
}

// Ticking never-trust clears don't-ask, disables Yes and leaves No enabled; ticking don't-ask does
// the reverse.
void CPublisherWarning::BoxClicked(int clicked, int other)
{
    ::CheckDlgButton(Handle(), other, IsChecked(clicked) ? BST_UNCHECKED : BST_CHECKED);
    ::EnableWindow(::GetDlgItem(Handle(), IDYES), !IsChecked(IDC_WARNING_NEVER_TRUST));
    ::EnableWindow(::GetDlgItem(Handle(), IDNO), !IsChecked(IDC_WARNING_DONT_ASK));
}

void CPublisherWarning::Install()
{
    if (IsChecked(IDC_WARNING_NEVER_TRUST))
        return; // Yes is disabled then; a command sent to it anyway changes nothing
    if (IsChecked(IDC_WARNING_DONT_ASK)) {
        // Records the choice itself, so it holds even if the list refuses the entry.
        m_bDontAskChosen = true;
        AddDontAsk(Handle(), m_facts.publisher);
    }
    EndDialog(IDYES);
}

void CPublisherWarning::Refuse()
{
    if (IsChecked(IDC_WARNING_DONT_ASK))
        return; // No is disabled then
    bool neverTrust = IsChecked(IDC_WARNING_NEVER_TRUST);
    if (!neverTrust) {
        const int answer = AskAboutPublisher(Handle(), IDS_CONFIRM_NEVER_TRUST, m_facts.publisher);
        // Set before the Cancel test: the question counts as asked even when the dialog stays open
        // and the user then picks Yes.
        m_bNeverTrustHandled = true;
        if (answer == IDCANCEL)
            return;
        neverTrust = answer == IDYES;
    }
    // Covers the ticked box too, which answers the question without its being asked.
    m_bNeverTrustHandled = true;
    if (neverTrust)
        AddNeverTrusted(Handle(), m_facts.publisher);
    EndDialog(IDNO);
}
