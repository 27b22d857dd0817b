#include "frm_about.h"

#include "application.h"
#include "file_utilities.h"
#include "resource.h"
#include "shell_open.h"

#include <algorithm>

namespace hwguard {

const winlib::MessageTable<TfrmAbout>& TfrmAbout::MessageMap()
{
    static const winlib::MessageEntry<TfrmAbout> entries[] = {
        {WM_INITDIALOG, &TfrmAbout::OnInitDialog},
        {WM_COMMAND, &TfrmAbout::OnCommand},
        {WM_CTLCOLORSTATIC, &TfrmAbout::OnCtlColorStatic},
        {WM_SETCURSOR, &TfrmAbout::OnSetCursor},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

TfrmAbout::TfrmAbout(std::string productPage) : DialogImpl(IDD_frmAbout), m_productPage(std::move(productPage)) {}

bool TfrmAbout::LoadHelpText(const std::string& path, std::string& text, DWORD& error)
{
    winlib::FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        // Read at once, before another system call can replace the error code.
        error = ::GetLastError();
        return false;
    }
    // Cleared only after the file has opened, so a failed open leaves the caller's text as it was.
    text.clear();
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file.get(), buffer, sizeof(buffer), &read, nullptr) && read > 0)
        text.append(buffer, read);
    // The memo shows lines ended by CR LF; a file with bare LF ends gets them.
    std::string lines;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a line feed without a carriage return before it gets one: "a\nb\r\n" becomes
        // "a\r\nb\r\n".
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            lines += '\r';
        lines += text[i];
    }
    text.swap(lines);
    return true;
}

void TfrmAbout::ShowModal(HWND owner)
{
    // The built-in text goes in first, so the window has something to show if the file fails.
    m_helpText = CApplication::LoadText(IDS_BuiltInHelp);
    const std::string path = ProgramFolder() + kHelpFile;
    std::string loaded;
    DWORD error = ERROR_SUCCESS;
    if (LoadHelpText(path, loaded, error))
        m_helpText = loaded;
    else
        ::MessageBoxA(owner, ("Cannot open file \"" + path + "\". " + CApplication::SystemMessage(error)).c_str(),
                      CApplication::Title().c_str(), MB_OK | MB_ICONERROR);
    winlib::Dialog::RegisterDialogClass(kHelpClass);
    DoModal(owner);
}

LRESULT TfrmAbout::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    ::SetWindowTextA(Handle(), (CApplication::Title() + kHelpCaptionSuffix).c_str());
    ::SetDlgItemTextA(Handle(), IDC_memoAbout, m_helpText.c_str());
    ShowLink();
    // On OK rather than in the memo, where the dialog would select the whole text.
    ::SetFocus(::GetDlgItem(Handle(), IDC_AboutButton1));
    return FALSE;
}

// The product page as a link: the dialog's font in bold and underlined, the label as wide
// as its text, so that the hand cursor and the click cover the address only.
void TfrmAbout::ShowLink()
{
    HWND label = ::GetDlgItem(Handle(), IDC_Label1);
    LOGFONTA link{};
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(Handle(), WM_GETFONT, 0, 0)), sizeof(link), &link);
    link.lfWeight = FW_BOLD;
    link.lfUnderline = TRUE;
    // The label uses the font without owning it, so the font is kept in a member for as long as
    // the label may paint.
    m_linkFont.reset(::CreateFontIndirectA(&link));
    ::SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(m_linkFont.get()), FALSE);
    ::SetWindowTextA(label, m_productPage.c_str());

    RECT placed{};
    ::GetWindowRect(label, &placed);
    ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&placed), 2);
    HDC dc = ::GetDC(label);
    // A fresh device context holds the default font; the link font must be selected or the width
    // would be measured for the wrong one.
    const HGDIOBJ previous = ::SelectObject(dc, m_linkFont.get());
    SIZE text{};
    ::GetTextExtentPoint32A(dc, m_productPage.c_str(), static_cast<int>(m_productPage.size()), &text);
    ::SelectObject(dc, previous);
    ::ReleaseDC(label, dc);
    // Never wider than the label was laid out: in a label 300 wide, a text of 120 gives 122 and a
    // text of 400 stays at 300.
    const int width = std::min<int>(text.cx + 2, placed.right - placed.left);
    ::SetWindowPos(label, nullptr, 0, 0, width, placed.bottom - placed.top, SWP_NOMOVE | SWP_NOZORDER);
}

LRESULT TfrmAbout::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    switch (LOWORD(wParam)) {
    case IDC_AboutButton1:
    case IDOK:
    case IDCANCEL:
        EndDialog(IDOK);
        break;
    case IDC_Label1:
        if (HIWORD(wParam) == STN_CLICKED)
            Label1Click();
        break;
    default:
        handled = false;
        break;
    }
    return 0;
}

void TfrmAbout::Label1Click()
{
    ReportShellError(Handle(), OpenWithShell(m_productPage, "", "", SW_SHOWNOACTIVATE));
}

LRESULT TfrmAbout::OnCtlColorStatic(UINT, WPARAM wParam, LPARAM lParam, bool&)
{
    HDC dc = reinterpret_cast<HDC>(wParam);
    // Windows sends this message for read-only edit controls as well as for labels, so the link
    // has to be told apart from the rest.
    if (reinterpret_cast<HWND>(lParam) == ::GetDlgItem(Handle(), IDC_Label1)) {
        ::SetTextColor(dc, RGB(0, 0, 255));
        ::SetBkMode(dc, TRANSPARENT);
        // The returned brush paints the background. A system colour brush belongs to the system
        // and is not to be deleted.
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    // The read-only memo reads like a page: window colours rather than the dialog's grey.
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
}

LRESULT TfrmAbout::OnSetCursor(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    if (reinterpret_cast<HWND>(wParam) != ::GetDlgItem(Handle(), IDC_Label1)) {
        handled = false;
        return 0;
    }
    // Windows 95 and NT 4 have no hand cursor.
    const HCURSOR hand = ::LoadCursor(nullptr, IDC_HAND);
    ::SetCursor(hand ? hand : ::LoadCursor(nullptr, IDC_ARROW));
    // TRUE ends the processing of the message, which would otherwise go on to set the usual cursor
    // again.
    return TRUE;
}

} // namespace hwguard
