// hwguard.exe: one instance per logon, started from the Start menu (manager shown), from
// the Windows start-up with a parameter (tray icon only) or by the uninstaller with
// "/uninstall".
#include "application.h"
#include "command_line.h"
#include "file_utilities.h"
#include "frm_place_holder.h"
#include "install_info.h"
#include "instance_manager.h"
#include "message_pump.h"
#include "resource.h"
#include "windows_family.h"

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

namespace {

using namespace hwguard;

ManagerSetup ThisSystem()
{
    ManagerSetup setup;
    setup.windows95Family = IsWindows95Family(WindowsFamily().family);
    setup.winpopup = CWinpopupSwitch(WinpopupPlaces::OfThisSystem());
    setup.productPage = ProductPage(ProgramFolder(), CApplication::LoadText(IDS_ProductPage));
    return setup;
}

int Run()
{
    const std::vector<std::string> parameters = ParametersOf(::GetCommandLineA());
    CInstanceManager instance;
    switch (instance.Start(parameters.empty() ? std::string() : parameters[0])) {
    case CInstanceManager::StartResult::End:
        return 0;
    case CInstanceManager::StartResult::Failed:
        CApplication::ShowSystemError(instance.LastError());
        return static_cast<int>(instance.LastError());
    default:
        break;
    }

    // The first common controls library (Windows 95, NT 4) has no InitCommonControlsEx.
    ::InitCommonControls();
    TfrmPlaceHolder frmPlaceHolder(instance.Window(), parameters, ThisSystem());
    if (!frmPlaceHolder.CreateForm())
        return static_cast<int>(::GetLastError());
    return CMessagePump::Run();
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // COM for the shell's shortcut objects (Startup folder on the Windows 95 family).
    const HRESULT ole = ::OleInitialize(nullptr);
    int result = 1;
    try {
        result = Run();
    } catch (...) {
        // Nothing sensible is left to do; end with a failure code.
    }
    if (SUCCEEDED(ole))
        ::OleUninitialize();
    return result;
}
