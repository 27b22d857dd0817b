#include "frm_about.h"

#include "application.h"
#include "file_utilities.h"
#include "message_pump.h"
#include "resource.h"
#include "shell_open.h"
#include "winlib/module_instance.h"

namespace hwguard {
namespace {

constexpr int kClientWidth = 440;
constexpr int kClientHeight = 330;
constexpr DWORD kFormStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

} // namespace

const winlib::MessageTable<TfrmAbout>& TfrmAbout::MessageMap()
{
    static const winlib::MessageEntry<TfrmAbout> entries[] = {
        {WM_CREATE, &TfrmAbout::OnCreate},
        {WM_COMMAND, &TfrmAbout::OnCommand},
        {WM_CLOSE, &TfrmAbout::OnClose},
        {WM_CTLCOLORSTATIC, &TfrmAbout::OnCtlColorStatic},
        {WM_SETCURSOR, &TfrmAbout::OnSetCursor},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

TfrmAbout::TfrmAbout(std::string productPage) : m_productPage(std::move(productPage)) {}

bool TfrmAbout::LoadHelpText(const std::string& path, std::string& text, DWORD& error)
{
    winlib::FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        error = ::GetLastError();
        return false;
    }
    text.clear();
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file.get(), buffer, sizeof(buffer), &read, nullptr) && read > 0)
        text.append(buffer, read);
    // The memo shows lines ended by CR LF; a file with bare LF ends gets them.
    std::string lines;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            lines += '\r';
        lines += text[i];
    }
    text.swap(lines);
    return true;
}

void TfrmAbout::ShowModal(HWND owner)
{
    m_helpText = CApplication::LoadText(IDS_BuiltInHelp);
    const std::string path = ProgramFolder() + kHelpFile;
    std::string loaded;
    DWORD error = ERROR_SUCCESS;
    if (LoadHelpText(path, loaded, error))
        m_helpText = loaded;
    else
        ::MessageBoxA(owner, ("Cannot open file \"" + path + "\". " + CApplication::SystemMessage(error)).c_str(),
                      CApplication::Title().c_str(), MB_OK | MB_ICONERROR);

    WNDCLASSEXA details{};
    details.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    details.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterWindowClass(details);

    RECT rect{0, 0, kClientWidth, kClientHeight};
    ::AdjustWindowRectEx(&rect, kFormStyle, FALSE, WS_EX_DLGMODALFRAME);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const int left = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    const RECT placed{left, top, left + width, top + height};
    const std::string caption = CApplication::Title() + kHelpCaptionSuffix;
    if (!Create(owner, placed, caption.c_str(), kFormStyle, WS_EX_DLGMODALFRAME))
        return;

    // The modal loop of a form: the owner is disabled, messages flow until the window
    // closes or the program quits.
    const bool ownerWasEnabled = owner && ::IsWindowEnabled(owner);
    if (ownerWasEnabled)
        ::EnableWindow(owner, FALSE);
    CMessagePump::AddDialog(Handle());
    ::ShowWindow(Handle(), SW_SHOW);
    while (!m_bClosed && CMessagePump::WaitForMessages()) {
    }
    CMessagePump::RemoveDialog(Handle());
    if (ownerWasEnabled)
        ::EnableWindow(owner, TRUE);
    DestroyWindow();
    if (owner)
        ::SetActiveWindow(owner);
}

HWND TfrmAbout::AddControl(const char* windowClass, const char* text, DWORD style, DWORD exStyle,
                           int x, int y, int width, int height, int id, HFONT font)
{
    HWND control = ::CreateWindowExA(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, x, y,
                                     width, height, Handle(),
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                     winlib::ModuleInstance(), nullptr);
    ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

LRESULT TfrmAbout::OnCreate(UINT, WPARAM, LPARAM, bool&)
{
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    m_font.reset(::CreateFontIndirectA(&metrics.lfMessageFont));
    LOGFONTA link = metrics.lfMessageFont;
    link.lfWeight = FW_BOLD;
    link.lfUnderline = TRUE;
    m_linkFont.reset(::CreateFontIndirectA(&link));

    AddControl("EDIT", m_helpText.c_str(),
               ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
               10, 10, 420, 260, IDC_memoAbout, m_font.get());
    AddControl("STATIC", m_productPage.c_str(), SS_LEFT | SS_NOTIFY | SS_NOPREFIX, 0, 10, 282, 320, 18,
               IDC_Label1, m_linkFont.get());
    AddControl("BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 350, 280, 80, 25, IDC_AboutOk,
               m_font.get());
    return 0;
}

LRESULT TfrmAbout::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    switch (LOWORD(wParam)) {
    case IDC_AboutOk:
    case IDOK:
    case IDCANCEL:
        Close();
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

LRESULT TfrmAbout::OnClose(UINT, WPARAM, LPARAM, bool&)
{
    Close();
    return 0;
}

void TfrmAbout::Close()
{
    m_bClosed = true;
    // Wakes the modal loop, which may be waiting for the next message.
    ::PostMessageA(Handle(), WM_NULL, 0, 0);
}

void TfrmAbout::Label1Click()
{
    ReportShellError(Handle(), OpenWithShell(m_productPage, "", "", SW_SHOWNOACTIVATE));
}

LRESULT TfrmAbout::OnCtlColorStatic(UINT, WPARAM wParam, LPARAM lParam, bool& handled)
{
    if (reinterpret_cast<HWND>(lParam) != ::GetDlgItem(Handle(), IDC_Label1)) {
        // The read-only memo keeps its usual colours.
        handled = false;
        return 0;
    }
    HDC dc = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(dc, RGB(0, 0, 255));
    ::SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT TfrmAbout::OnSetCursor(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    if (reinterpret_cast<HWND>(wParam) != ::GetDlgItem(Handle(), IDC_Label1)) {
        handled = false;
        return 0;
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    return TRUE;
}

} // namespace hwguard
