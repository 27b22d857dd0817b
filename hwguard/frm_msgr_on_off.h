// The manager window: the Messenger service's state with a lamp and a text, the buttons
// that stop and start it, its startup type, and About and Help. On the Windows 95 family
// the same window switches winpopup.exe off and on.
#pragma once

#include "flat_hint.h"
#include "messenger_service.h"
#include "service_state.h"
#include "startup_type.h"
#include "winlib/dialog.h"
#include "winlib/handles.h"
#include "winpopup_switch.h"

#include <memory>
#include <string>

namespace hwguard {

inline constexpr char kManagerCaption[] = "Larkspire Hushwire Blocker 2.0";
inline constexpr UINT_PTR kTimer1Id = 1;
inline constexpr UINT kTimer1IntervalMs = 500;
inline constexpr int kProgressMax = 40;
inline constexpr char kPleaseWait[] = " Please Wait...";

// What the manager asks of the program around it (the tray host).
class CManagerHost {
public:
    virtual ~CManagerHost() = default;
    // "Apply/Minimize": hide the manager, put the tray icon up.
    virtual void ShowInTray() = 0;
    // The tray menu's "E&xit": ends the program.
    virtual void ExitProgram() = 0;
};

// The system the manager works on; the real one in the program, forced and scratch ones
// in the tests.
struct ManagerSetup {
    bool windows95Family = false;
    CMessengerService messenger;
    CStartupType startupType;
    CWinpopupSwitch winpopup{WinpopupPlaces{}};
    std::string productPage;
};

inline constexpr char kManagerClass[] = "TfrmMsgrOnOff";

// A modeless dialog laid out in the resource script (IDD_frmMsgrOnOff).
class TfrmMsgrOnOff : public winlib::DialogImpl<TfrmMsgrOnOff> {
public:
    static const winlib::MessageTable<TfrmMsgrOnOff>& MessageMap();

    TfrmMsgrOnOff(CManagerHost& host, ManagerSetup setup);

    // Creates the window, hidden, and runs FormCreate. False when the window cannot be made.
    bool CreateForm();
    void Show();
    void Hide();
    std::string Caption() const;

    // For "/uninstall": the startup type back to automatic, or winpopup.exe back in place;
    // then the window closes.
    void UninstallReset();

    // The handlers, named after the controls they belong to. Timer1Timer also watches a
    // service that was left pending, until it settles.
    void btnStopClick();
    void btnStartClick();
    void btnOkClick();
    void btnAboutClick();
    void Button1Click();
    void Timer1Timer();
    // Closing the window is refused; the program ends instead.
    bool FormCloseQuery();

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled);
    LRESULT OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled);
    LRESULT OnClose(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnCtlColor(UINT, WPARAM wParam, LPARAM, bool&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool& handled);

    void FormCreate();
    void ShowUiMode(ServiceLook look);
    void Refresh();
    // Runs a start or stop request in the pending look, then shows where the service is.
    void ChangeService(const char* pendingText, bool (CMessengerService::*request)() const);
    void WatchPendingService();
    void ReadStartupType();
    void ShowLamp(int lampId);
    void SetStatus(const std::string& text);
    void Enable(int id, bool enabled);
    HWND Item(int id) const { return ::GetDlgItem(Handle(), id); }
    bool Checked(int id) const;
    void ShowWindows95State(bool enabled);

    CManagerHost& m_host;
    ManagerSetup m_setup;
    winlib::OwnedBrush m_background;
    std::unique_ptr<CFlatHint> m_flatHint;
    ServiceLook m_look = ServiceLook::Unchanged;
    // A start or stop request is waiting for the service; its handler shows the outcome.
    bool m_bWaiting = false;
};

} // namespace hwguard
