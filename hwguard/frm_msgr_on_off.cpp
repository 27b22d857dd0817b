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

constexpr const char* kHintAuto = "Specifies that the service starts automatically when the system starts.";
constexpr const char* kHintManual = "Specifies that a user or dependent service can start the service.";
constexpr const char* kHintDisabled =
    "Prevents the service from being started by the system, a user, or any dependent service.";
constexpr COLORREF kWhite = RGB(255, 255, 255);

} // namespace

const winlib::MessageTable<TfrmMsgrOnOff>& TfrmMsgrOnOff::MessageMap()
{
    static const winlib::MessageEntry<TfrmMsgrOnOff> entries[] = {
        {WM_INITDIALOG, &TfrmMsgrOnOff::OnInitDialog},
        {WM_COMMAND, &TfrmMsgrOnOff::OnCommand},
        {WM_TIMER, &TfrmMsgrOnOff::OnTimer},
        {WM_CLOSE, &TfrmMsgrOnOff::OnClose},
        {WM_CTLCOLORDLG, &TfrmMsgrOnOff::OnCtlColor},
        {WM_CTLCOLORSTATIC, &TfrmMsgrOnOff::OnCtlColor},
        {WM_CTLCOLORBTN, &TfrmMsgrOnOff::OnCtlColor},
        {WM_DESTROY, &TfrmMsgrOnOff::OnDestroy},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

TfrmMsgrOnOff::TfrmMsgrOnOff(CManagerHost& host, ManagerSetup setup)
    : DialogImpl(IDD_frmMsgrOnOff), m_host(host), m_setup(std::move(setup))
{
}

bool TfrmMsgrOnOff::CreateForm()
{
    // The template names the class, which carries the program's icon; a second form in
    // one process finds it registered already.
    winlib::Dialog::RegisterDialogClass(
        kManagerClass, ::LoadIconA(winlib::ModuleInstance(), MAKEINTRESOURCEA(IDI_hwguard)));
    if (!Create(nullptr))
        return false;
    CMessagePump::AddDialog(Handle());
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

LRESULT TfrmMsgrOnOff::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    m_background.reset(::CreateSolidBrush(kWhite));
    HWND bar = Item(IDC_pbMain);
    ::SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, kProgressMax));
    ::SendMessageA(bar, PBM_SETSTEP, 1, 0);

    m_flatHint = std::make_unique<CFlatHint>(Handle());
    m_flatHint->AddHint(Item(IDC_optAuto), kHintAuto);
    m_flatHint->AddHint(Item(IDC_optManual), kHintManual);
    m_flatHint->AddHint(Item(IDC_optDisabled), kHintDisabled);
    FormCreate();
    return TRUE;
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
    if (look != ServiceLook::Unchanged)
        m_look = look;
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
    WatchPendingService();
}

// A service the window shows pending while no request waits for it (a wait that gave up on
// a stalled service, or a service found pending at start) is asked again at every tick
// until it settles; then the window shows it with the buttons of that state.
void TfrmMsgrOnOff::WatchPendingService()
{
    if (m_look != ServiceLook::Pending || m_bWaiting || m_setup.windows95Family)
        return;
    const int state = m_setup.messenger.QueryMessengerState();
    const ServiceLook look = ServiceLookOf(state);
    if (look != ServiceLook::Running && look != ServiceLook::Stopped)
        return;
    SetStatus(ServiceStateText(state));
    ShowUiMode(look);
}

void TfrmMsgrOnOff::ChangeService(const char* pendingText, bool (CMessengerService::*request)() const)
{
    SetStatus(pendingText);
    ShowUiMode(ServiceLook::Pending);
    m_bWaiting = true;
    CMessagePump::ProcessMessages();
    (m_setup.messenger.*request)();
    m_bWaiting = false;
    // The program may have been ended while the wait let messages through.
    if (Handle())
        Refresh();
}

void TfrmMsgrOnOff::btnStopClick()
{
    if (m_setup.windows95Family) {
        if (m_setup.winpopup.Disable())
            CApplication::ShowMessage(Handle(), "Deleted");
        ShowWindows95State(false);
        return;
    }
    ChangeService("Stop/Pending...", &CMessengerService::StopMessengerAndWait);
}

void TfrmMsgrOnOff::btnStartClick()
{
    if (m_setup.windows95Family) {
        m_setup.winpopup.Enable();
        ShowWindows95State(true);
        return;
    }
    ChangeService("Start/Pending...", &CMessengerService::StartMessengerAndWait);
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
    // The white form, and the labels, radio buttons, group boxes and lamps on it.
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
