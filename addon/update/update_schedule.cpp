#include "update/update_schedule.h"

#include "foundation/module_version.h"
#include "foundation/notify.h"
#include "foundation/settings.h"
#include "foundation/trace.h"
#include "foundation/window_finding.h"
#include "popup/lists/site_lists.h"
#include "update/settings_update.h"
#include "update/upgrade_handler.h"
#include "update/upgrade_program.h"

namespace {

// An announced program is taken only when it passes the maker's check.
std::unique_ptr<CICUpdateParser> MakeUpdateParser()
{
    return std::make_unique<CICUpdateParser>(ModuleFileVersion(), MakerUpgradeCheck());
}

bool UpgradePending()
{
    return UpgradeState() != upgrade_state::kNone;
}

// The monitor's thread has no active window of its own: the box goes with the window the
// user is working in, when that is one of this browser's.
HWND OwnForegroundWindow()
{
    const HWND foreground = ::GetForegroundWindow();
    return IsWindowOfThisProcess(foreground) ? foreground : nullptr;
}

} // namespace

class CUpdateSchedule::Busy {
public:
    explicit Busy(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Busy() { m_flag = false; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    bool& m_flag;
};

CUpdateSchedule::CUpdateSchedule(UINT tickMs) : m_tickMs(tickMs), m_times(::GetTickCount()) {}

void CUpdateSchedule::Attach(HWND window)
{
    m_hWnd = window;
    ReloadSchedule();
}

void CUpdateSchedule::ReloadSchedule()
{
    m_times.SetFrequencies(ReadSetting(setting::ListUpdateFrequency), ReadSetting(setting::SettingUpdateFrequency));
    m_parser.reset();
    StopTimer();
    if (ReadSetting(setting::SettingsFile).empty())
        return;
    m_parser = MakeUpdateParser();
    if (m_hWnd && m_times.NeedsTicks(UpgradePending()))
        m_bTimerRunning = ::SetTimer(m_hWnd, kTimerId, m_tickMs, nullptr) != 0;
}

void CUpdateSchedule::OnTimer()
{
    if (m_bBusy)
        return;
    const Busy busy(m_bBusy);
    // Checked again when it is due: the program on the share may have changed since.
    if (m_parser && UpgradePending())
        HandleUpgrade(CMakerSignatureCheck::FromMachineSetting());
    const CScheduleTimes::Due due = m_times.Tick(::GetTickCount());
    if (due.reloadLists)
        ReloadConfiguredSiteLists();
    if (due.checkSettings)
        RunUpdate(false, nullptr);
}

void CUpdateSchedule::UpdateNow(bool force, HWND owner)
{
    if (m_bBusy)
        return;
    const Busy busy(m_bBusy);
    RunUpdate(force, owner);
}

void CUpdateSchedule::RunUpdate(bool force, HWND owner)
{
    // Set since the last schedule was read: the update needs a parser all the same.
    if (!m_parser)
        m_parser = MakeUpdateParser();
    bool updated = false;
    // The monitor's mutex is held only while the file is read and applied: a box left
    // open must not hold up the schedule of every other browser process.
    const int code = CSettingsUpdate(*m_parser).UpdateNow(force, &updated);
    if (!updated)
        return;
    Trace("Settings file read: code %d\r\n", code);
    ReportUpdateCode(code, owner ? owner : OwnForegroundWindow());
    ReloadSchedule();
    NotifyAllToolbars(kNotifySettingsUpdated);
}

void CUpdateSchedule::StopTimer()
{
    if (m_bTimerRunning)
        ::KillTimer(m_hWnd, kTimerId);
    m_bTimerRunning = false;
}
