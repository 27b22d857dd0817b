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
        {kUninstallMessage, &TfrmPlaceHolder::OnUninstall},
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
    : DialogImpl(IDD_frmPlaceHolder),
      m_instanceWindow(instanceWindow),
      m_parameters(std::move(parameters)),
      m_frmMsgrOnOff(std::make_unique<TfrmMsgrOnOff>(*this, std::move(setup)))
{
}

bool TfrmPlaceHolder::CreateForm()
{
    winlib::Dialog::RegisterDialogClass(kPlaceHolderClass);
    if (!Create(nullptr))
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
        m_instanceWindow->SetCallback([this](const std::string& parameter, ULONG_PTR) { HandedOver(parameter); });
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

// A later start of the program hands its first parameter over and ends. hwguard normally
// runs already when the uninstaller starts it with "/uninstall" (it starts at logon), so
// that entry is carried out here as well; any other start shows the manager. The
// uninstall waits for a posted message: the later start is still waiting for its answer,
// and must not take a slow hand-over for a refusal and uninstall a second time.
void TfrmPlaceHolder::HandedOver(const std::string& parameter)
{
    if (parameter == kUninstallParameter)
        ::PostMessageA(Handle(), kUninstallMessage, 0, 0);
    else
        ShowManager();
}

LRESULT TfrmPlaceHolder::OnUninstall(UINT, WPARAM, LPARAM, bool&)
{
    Uninstall();
    return 0;
}

void TfrmPlaceHolder::Uninstall()
{
    m_frmMsgrOnOff->UninstallReset();
    ExitProgram();
    const std::string folder = InstallFolder(ProgramFolder());
    // Quoted: the folder may hold blanks ("C:\Program Files\..."), and the uninstaller
    // takes the log's path as one argument. It reports its own problems; a missing
    // uninstaller is not ours to report.
    OpenWithShell(folder + kUninstallerFile, "\"" + folder + kInstallLogFile + "\"", "", SW_SHOW);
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
