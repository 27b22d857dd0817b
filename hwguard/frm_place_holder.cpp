#include "frm_place_holder.h"

#include "command_line.h"
#include "file_utilities.h"
#include "install_info.h"
#include "resource.h"
#include "shell_open.h"
#include "winlib/module_instance.h"

namespace hwguard {

const winlib::MessageTable<TfrmPlaceHolder>& TfrmPlaceHolder::MessageMap()
{
    static const winlib::MessageEntry<TfrmPlaceHolder> entries[] = {
        {kTrayIconMessage, &TfrmPlaceHolder::OnTrayIcon},
        {CTrayIcon::TaskbarCreatedMessage(), &TfrmPlaceHolder::OnTaskbarCreated},
        {WM_COMMAND, &TfrmPlaceHolder::OnCommand},
        {WM_CLOSE, &TfrmPlaceHolder::OnClose},
        {WM_DESTROY, &TfrmPlaceHolder::OnDestroy},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

TfrmPlaceHolder::TfrmPlaceHolder(CInstanceWindow* instanceWindow, std::vector<std::string> parameters,
                                 ManagerSetup setup)
    : m_instanceWindow(instanceWindow),
      m_parameters(std::move(parameters)),
      m_frmMsgrOnOff(std::make_unique<TfrmMsgrOnOff>(*this, std::move(setup)))
{
}

bool TfrmPlaceHolder::CreateForm()
{
    RegisterWindowClass();
    const RECT nowhere{0, 0, 0, 0};
    // Never shown: a popup without a taskbar button.
    if (!Create(nullptr, nowhere, "frmPlaceHolder", WS_POPUP, WS_EX_TOOLWINDOW))
        return false;
    m_menu.reset(::LoadMenuA(winlib::ModuleInstance(), MAKEINTRESOURCEA(IDM_pumMain)));
    m_trayIcon = std::make_unique<CTrayIcon>(
        Handle(), kTrayIconMessage, ::LoadIconA(winlib::ModuleInstance(), MAKEINTRESOURCEA(IDI_hwguard)),
        ::GetSubMenu(m_menu.get(), 0));
    return FormCreate();
}

bool TfrmPlaceHolder::FormCreate()
{
    if (m_instanceWindow)
        m_instanceWindow->SetCallback([this](const std::string&, ULONG_PTR) { ShowManager(); });
    if (!m_frmMsgrOnOff->CreateForm())
        return false;
    m_trayIcon->SetToolTip(m_frmMsgrOnOff->Caption());

    if (m_parameters.empty()) {
        m_frmMsgrOnOff->Show();
        return true;
    }
    m_trayIcon->SetActive(true);
    if (m_parameters[0] == kUninstallParameter)
        Uninstall();
    return true;
}

void TfrmPlaceHolder::Uninstall()
{
    m_frmMsgrOnOff->UninstallReset();
    ExitProgram();
    const std::string folder = InstallFolder(ProgramFolder());
    // The uninstaller reports its own problems; a missing one is not ours to report.
    OpenWithShell(folder + kUninstallerFile, folder + kInstallLogFile, "", SW_SHOW);
}

void TfrmPlaceHolder::ShowInTray()
{
    m_frmMsgrOnOff->Hide();
    m_trayIcon->SetActive(true);
}

void TfrmPlaceHolder::ShowManager()
{
    m_trayIcon->SetActive(false);
    m_frmMsgrOnOff->Show();
}

void TfrmPlaceHolder::ExitProgram()
{
    m_trayIcon->SetActive(false);
    DestroyWindow();
}

LRESULT TfrmPlaceHolder::OnTrayIcon(UINT, WPARAM, LPARAM lParam, bool&)
{
    if (m_trayIcon->HandleCallback(lParam))
        ShowManager();
    return 0;
}

LRESULT TfrmPlaceHolder::OnTaskbarCreated(UINT, WPARAM, LPARAM, bool&)
{
    m_trayIcon->Restore();
    return 0;
}

LRESULT TfrmPlaceHolder::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    switch (LOWORD(wParam)) {
    case IDM_mnuShowManager:
        ShowManager();
        break;
    case IDM_mnuExit:
        ExitProgram();
        break;
    default:
        handled = false;
        break;
    }
    return 0;
}

LRESULT TfrmPlaceHolder::OnClose(UINT, WPARAM, LPARAM, bool&)
{
    ExitProgram();
    return 0;
}

LRESULT TfrmPlaceHolder::OnDestroy(UINT, WPARAM, LPARAM, bool& handled)
{
    m_trayIcon->SetActive(false);
    if (m_instanceWindow)
        m_instanceWindow->SetCallback(nullptr);
    m_frmMsgrOnOff->DestroyWindow();
    ::PostQuitMessage(0);
    handled = false;
    return 0;
}

} // namespace hwguard
