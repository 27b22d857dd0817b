// The program's hidden main form: it owns the tray icon with its menu and the manager
// window, and decides at start whether the manager shows, the icon goes up or the
// uninstall entry runs.
#pragma once

#include "frm_msgr_on_off.h"
#include "instance_manager.h"
#include "tray_icon.h"
#include "winlib/dialog.h"
#include "winlib/handles.h"

#include <memory>
#include <string>
#include <vector>

namespace hwguard {

inline constexpr char kPlaceHolderClass[] = "TfrmPlaceHolder";
// The tray icon's notifications.
inline constexpr UINT kTrayIconMessage = WM_APP + 1;
// "/uninstall" handed over by a later start, carried out once the hand-over is answered.
inline constexpr UINT kUninstallMessage = WM_APP + 2;

// A modeless dialog laid out in the resource script (IDD_frmPlaceHolder), never shown.
class TfrmPlaceHolder : public winlib::DialogImpl<TfrmPlaceHolder>, public CManagerHost {
public:
    static const winlib::MessageTable<TfrmPlaceHolder>& MessageMap();

    // `instanceWindow` is null when another instance refused the hand-over.
    TfrmPlaceHolder(CInstanceWindow* instanceWindow, std::vector<std::string> parameters,
                    ManagerSetup setup);

    // Creates the hidden form and runs FormCreate. False when the windows cannot be made.
    bool CreateForm();

    void ShowInTray() override;
    void ExitProgram() override;
    void ShowManager();

    TfrmMsgrOnOff& Manager() { return *m_frmMsgrOnOff; }
    bool TrayIconActive() const { return m_trayIcon && m_trayIcon->Active(); }

private:
    LRESULT OnTrayIcon(UINT, WPARAM, LPARAM lParam, bool&);
    LRESULT OnUninstall(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnTaskbarCreated(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled);
    LRESULT OnClose(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool& handled);

    bool FormCreate();
    void HandedOver(const std::string& parameter);
    void Uninstall();

    CInstanceWindow* m_instanceWindow;
    std::vector<std::string> m_parameters;
    winlib::OwnedMenu m_menu;
    std::unique_ptr<CTrayIcon> m_trayIcon;
    // Kept until the form object goes, even after its window closed: the manager may be
    // inside a handler of its own when the program is ended from a nested message loop.
    std::unique_ptr<TfrmMsgrOnOff> m_frmMsgrOnOff;
};

} // namespace hwguard
