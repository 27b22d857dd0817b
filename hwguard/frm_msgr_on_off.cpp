#include "frm_msgr_on_off.h"

#include "application.h"
#include "frm_about.h"
#include "message_pump.h"
#include "resource.h"
#include "shell_open.h"
#include "winlib/module_instance.h"

#include <commctrl.h>

namespace hwguard {
namespace {

constexpr int kClientWidth = 360;
constexpr int kClientHeight = 336;
constexpr DWORD kFormStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

constexpr const char* kHintAuto = "Specifies that the service starts automatically when the system starts.";
constexpr const char* kHintManual = "Specifies that a user or dependent service can start the service.";
constexpr const char* kHintDisabled =
    "Prevents the service from being started by the system, a user, or any dependent service.";

} // namespace

const winlib::MessageTable<TfrmMsgrOnOff>& TfrmMsgrOnOff::MessageMap()
{
    static const winlib::MessageEntry<TfrmMsgrOnOff> entries[] = {
        {WM_CREATE, &TfrmMsgrOnOff::OnCreate},
        {WM_COMMAND, &TfrmMsgrOnOff::OnCommand},
        {WM_TIMER, &TfrmMsgrOnOff::OnTimer},
        {WM_CLOSE, &TfrmMsgrOnOff::OnClose},
        {WM_CTLCOLORSTATIC, &TfrmMsgrOnOff::OnCtlColor},
        {WM_CTLCOLORBTN, &TfrmMsgrOnOff::OnCtlColor},
        {WM_DESTROY, &TfrmMsgrOnOff::OnDestroy},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

TfrmMsgrOnOff::TfrmMsgrOnOff(CManagerHost& host, ManagerSetup setup)
    : m_host(host), m_setup(std::move(setup))
{
}

bool TfrmMsgrOnOff::CreateForm()
{
    WNDCLASSEXA details{};
    details.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    details.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    details.hIcon = ::LoadIconA(winlib::ModuleInstance(), MAKEINTRESOURCEA(IDI_hwguard));
    RegisterWindowClass(details);

    // Centred on the desktop, client area of the fixed size.
    RECT rect{0, 0, kClientWidth, kClientHeight};
    ::AdjustWindowRectEx(&rect, kFormStyle, FALSE, 0);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const int left = work.left + (work.right - work.left - width) / 2;
    const int top = work.top + (work.bottom - work.top - height) / 2;
    const RECT placed{left, top, left + width, top + height};
    if (!Create(nullptr, placed, kManagerCaption, kFormStyle, WS_EX_APPWINDOW))
        return false;
    CMessagePump::AddDialog(Handle());
    FormCreate();
    return true;
}

void TfrmMsgrOnOff::Show()
{
    ::ShowWindow(Handle(), SW_SHOW);
    ::SetForegroundWindow(Handle());
}

void TfrmMsgrOnOff::Hide()
{
    ::ShowWindow(Handle(), SW_HIDE);
}

std::string TfrmMsgrOnOff::Caption() const
{
    char caption[256] = {};
    ::GetWindowTextA(Handle(), caption, sizeof(caption));
    return caption;
}

LRESULT TfrmMsgrOnOff::OnCreate(UINT, WPARAM, LPARAM, bool&)
{
    CreateControls();
    return 0;
}

HWND TfrmMsgrOnOff::AddControl(const char* windowClass, const char* text, DWORD style, int x, int y,
                               int width, int height, int id)
{
    HWND control = ::CreateWindowExA(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, x, y, width,
                                     height, Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                     winlib::ModuleInstance(), nullptr);
    ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), FALSE);
    return control;
}

void TfrmMsgrOnOff::CreateControls()
{
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    m_font.reset(::CreateFontIndirectA(&metrics.lfMessageFont));
    m_background.reset(::CreateSolidBrush(RGB(255, 255, 255)));

    const int pictures[] = {IDB_Image1, IDB_imgGreen, IDB_imgYellow, IDB_imgRed};
    for (int i = 0; i < 4; ++i)
        m_pictures[i].reset(static_cast<HBITMAP>(
            ::LoadImageA(winlib::ModuleInstance(), MAKEINTRESOURCEA(pictures[i]), IMAGE_BITMAP, 0, 0, 0)));

    // In the form's declaration order, which is also the tab order.
    HWND image = AddControl("STATIC", nullptr, SS_BITMAP, 12, 12, 60, 60, IDC_Image1);
    ::SendMessageA(image, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_pictures[0].get()));
    AddControl("BUTTON", "Apply/Minimize", BS_PUSHBUTTON | WS_TABSTOP, 236, 12, 112, 25, IDC_btnOk);
    AddControl("BUTTON", "Current Messenger Service Status: ", BS_GROUPBOX, 12, 84, 336, 104, IDC_GroupBox1);
    // The three lamps are laid out apart and moved onto the green one by FormCreate.
    const int lamps[] = {IDC_imgGreen, IDC_imgYellow, IDC_imgRed};
    for (int i = 0; i < 3; ++i) {
        HWND lamp = AddControl("STATIC", nullptr, SS_BITMAP, 24 + 14 * i, 110, 10, 11, lamps[i]);
        ::SendMessageA(lamp, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_pictures[i + 1].get()));
        ::ShowWindow(lamp, SW_HIDE);
    }
    AddControl("STATIC", "Checking....", SS_LEFT | SS_NOPREFIX, 42, 108, 296, 16, IDC_lblStatus);
    AddControl("BUTTON", "Push Here to Stop Ads", BS_PUSHBUTTON | WS_TABSTOP, 24, 132, 150, 25, IDC_btnStop);
    AddControl("BUTTON", "Reset", BS_PUSHBUTTON | WS_TABSTOP, 186, 132, 150, 25, IDC_btnStart);
    HWND bar = AddControl(PROGRESS_CLASSA, nullptr, 0, 24, 166, 312, 14, IDC_pbMain);
    ::SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, kProgressMax));
    ::SendMessageA(bar, PBM_SETSTEP, 1, 0);
    ::ShowWindow(bar, SW_HIDE);
    AddControl("BUTTON", "Messenger Service Startup Type: (Windows 2000/NT/XP users only)", BS_GROUPBOX, 12,
               196, 336, 92, IDC_gbStartup);
    AddControl("BUTTON", "Automatic (default)", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 24, 216, 300, 18,
               IDC_optAuto);
    AddControl("BUTTON", "Manual", BS_AUTORADIOBUTTON, 24, 238, 300, 18, IDC_optManual);
    AddControl("BUTTON", "Disabled (Recommended)", BS_AUTORADIOBUTTON, 24, 260, 300, 18, IDC_optDisabled);
    AddControl("BUTTON", "&About...", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 12, 300, 100, 25, IDC_btnAbout);
    AddControl("BUTTON", "&Help...", BS_PUSHBUTTON | WS_TABSTOP, 120, 300, 100, 25, IDC_Button1);

    m_flatHint = std::make_unique<CFlatHint>(Handle());
    m_flatHint->AddHint(Item(IDC_optAuto), kHintAuto);
    m_flatHint->AddHint(Item(IDC_optManual), kHintManual);
    m_flatHint->AddHint(Item(IDC_optDisabled), kHintDisabled);
}

void TfrmMsgrOnOff::FormCreate()
{
    ::SetWindowTextA(Handle(), kManagerCaption);
    CApplication::SetTitle(kManagerCaption);
    RECT green{};
    ::GetWindowRect(Item(IDC_imgGreen), &green);
    ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&green), 2);
    for (int lamp : {IDC_imgYellow, IDC_imgRed})
        ::SetWindowPos(Item(lamp), nullptr, green.left, green.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    if (m_setup.windows95Family) {
        ShowWindows95State(m_setup.winpopup.IsEnabled());
        for (int id : {IDC_gbStartup, IDC_optAuto, IDC_optManual, IDC_optDisabled})
            Enable(id, false);
        return;
    }
    Refresh();
    ReadStartupType();
}

void TfrmMsgrOnOff::ReadStartupType()
{
    int checked = 0;
    switch (m_setup.startupType.Read()) {
    case kStartAutomatic:
        checked = IDC_optAuto;
        break;
    case kStartManual:
        checked = IDC_optManual;
        break;
    case kStartDisabled:
        checked = IDC_optDisabled;
        break;
    default:
        break;
    }
    for (int id : {IDC_optAuto, IDC_optManual, IDC_optDisabled})
        ::SendMessageA(Item(id), BM_SETCHECK, id == checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TfrmMsgrOnOff::ShowWindows95State(bool enabled)
{
    ShowLamp(enabled ? IDC_imgGreen : IDC_imgRed);
    SetStatus(enabled ? "Messenger Enabled!" : "Messenger Disabled!");
    Enable(IDC_btnStop, enabled);
    Enable(IDC_btnStart, !enabled);
}

void TfrmMsgrOnOff::ShowLamp(int lampId)
{
    for (int lamp : {IDC_imgGreen, IDC_imgYellow, IDC_imgRed})
        ::ShowWindow(Item(lamp), lamp == lampId ? SW_SHOW : SW_HIDE);
}

void TfrmMsgrOnOff::SetStatus(const std::string& text)
{
    ::SetWindowTextA(Item(IDC_lblStatus), text.c_str());
}

void TfrmMsgrOnOff::Enable(int id, bool enabled)
{
    ::EnableWindow(Item(id), enabled);
}

bool TfrmMsgrOnOff::Checked(int id) const
{
    return ::SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TfrmMsgrOnOff::ShowUiMode(ServiceLook look)
{
    switch (look) {
    case ServiceLook::Running:
    case ServiceLook::Stopped: {
        const bool running = look == ServiceLook::Running;
        ShowLamp(running ? IDC_imgGreen : IDC_imgRed);
        Enable(IDC_btnStop, running);
        Enable(IDC_btnStart, !running);
        Enable(IDC_btnOk, true);
        ::ShowWindow(Item(IDC_pbMain), SW_HIDE);
        break;
    }
    case ServiceLook::Pending: {
        ::SendMessageA(Item(IDC_pbMain), PBM_SETPOS, 0, 0);
        ::ShowWindow(Item(IDC_pbMain), SW_SHOW);
        ::SetTimer(Handle(), kTimer1Id, kTimer1IntervalMs, nullptr);
        ShowLamp(IDC_imgYellow);
        for (int id : {IDC_btnStop, IDC_btnStart, IDC_btnOk})
            Enable(id, false);
        char status[256] = {};
        ::GetWindowTextA(Item(IDC_lblStatus), status, sizeof(status));
        SetStatus(std::string(status) + kPleaseWait);
        break;
    }
    case ServiceLook::Unchanged:
        break;
    }
}

void TfrmMsgrOnOff::Refresh()
{
    const int state = m_setup.messenger.QueryMessengerState();
    SetStatus(ServiceStateText(state));
    ShowUiMode(ServiceLookOf(state));
}

void TfrmMsgrOnOff::Timer1Timer()
{
    HWND bar = Item(IDC_pbMain);
    const LRESULT position = ::SendMessageA(bar, PBM_GETPOS, 0, 0);
    if (position <= kProgressMax)
        ::SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(position + 1), 0);
}

void TfrmMsgrOnOff::btnStopClick()
{
    if (m_setup.windows95Family) {
        if (m_setup.winpopup.Disable())
            CApplication::ShowMessage(Handle(), "Deleted");
        ShowWindows95State(false);
        return;
    }
    SetStatus("Stop/Pending...");
    ShowUiMode(ServiceLook::Pending);
    CMessagePump::ProcessMessages();
    m_setup.messenger.StopMessengerAndWait();
    // The program may have been ended while the wait let messages through.
    if (Handle())
        Refresh();
}

void TfrmMsgrOnOff::btnStartClick()
{
    if (m_setup.windows95Family) {
        m_setup.winpopup.Enable();
        ShowWindows95State(true);
        return;
    }
    SetStatus("Start/Pending...");
    ShowUiMode(ServiceLook::Pending);
    CMessagePump::ProcessMessages();
    m_setup.messenger.StartMessengerAndWait();
    if (Handle())
        Refresh();
}

void TfrmMsgrOnOff::btnOkClick()
{
    if (!m_setup.windows95Family) {
        if (Checked(IDC_optAuto))
            m_setup.startupType.Write(kStartAutomatic);
        else if (Checked(IDC_optManual))
            m_setup.startupType.Write(kStartManual);
        else if (Checked(IDC_optDisabled))
            m_setup.startupType.Write(kStartDisabled);
    }
    m_host.ShowInTray();
}

void TfrmMsgrOnOff::btnAboutClick()
{
    ReportShellError(Handle(), OpenWithShell(m_setup.productPage, "", "", SW_SHOWNOACTIVATE));
}

void TfrmMsgrOnOff::Button1Click()
{
    TfrmAbout help(m_setup.productPage);
    help.ShowModal(Handle());
}

bool TfrmMsgrOnOff::FormCloseQuery()
{
    m_host.ExitProgram();
    return false;
}

void TfrmMsgrOnOff::UninstallReset()
{
    if (m_setup.windows95Family)
        m_setup.winpopup.Enable();
    else
        m_setup.startupType.Write(kStartAutomatic);
    DestroyWindow();
}

LRESULT TfrmMsgrOnOff::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    if (HIWORD(wParam) != BN_CLICKED) {
        handled = false;
        return 0;
    }
    switch (LOWORD(wParam)) {
    case IDC_btnStop:
        btnStopClick();
        break;
    case IDC_btnStart:
        btnStartClick();
        break;
    case IDC_btnOk:
        btnOkClick();
        break;
    case IDC_btnAbout:
        btnAboutClick();
        break;
    case IDC_Button1:
        Button1Click();
        break;
    case IDCANCEL: // Esc
        FormCloseQuery();
        break;
    default:
        handled = false;
        break;
    }
    return 0;
}

LRESULT TfrmMsgrOnOff::OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    if (wParam != kTimer1Id) {
        handled = false;
        return 0;
    }
    Timer1Timer();
    return 0;
}

LRESULT TfrmMsgrOnOff::OnClose(UINT, WPARAM, LPARAM, bool&)
{
    // Not closing here: FormCloseQuery ends the whole program, which destroys the window.
    FormCloseQuery();
    return 0;
}

LRESULT TfrmMsgrOnOff::OnCtlColor(UINT, WPARAM wParam, LPARAM, bool&)
{
    // Labels, radio buttons and group boxes on the white form.
    HDC dc = reinterpret_cast<HDC>(wParam);
    ::SetBkColor(dc, RGB(255, 255, 255));
    return reinterpret_cast<LRESULT>(m_background.get());
}

LRESULT TfrmMsgrOnOff::OnDestroy(UINT, WPARAM, LPARAM, bool& handled)
{
    ::KillTimer(Handle(), kTimer1Id);
    CMessagePump::RemoveDialog(Handle());
    m_flatHint.reset();
    handled = false;
    return 0;
}

} // namespace hwguard
