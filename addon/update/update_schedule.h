// The settings-update schedule of one browser process, carried by its monitor window: a
// timer that reloads the site list files and looks at the administrator's settings file at
// their frequencies, and the update itself with what follows it — the box for a failed
// one, a fresh schedule, and every toolbar of every process told to read its state again.
#pragma once

#include "update/ic_update_parser.h"
#include "update/schedule_times.h"

#include <windows.h>

#include <memory>

class CUpdateSchedule {
public:
    static constexpr UINT_PTR kTimerId = 60909;
    static constexpr UINT kTickMs = 10000;

    explicit CUpdateSchedule(UINT tickMs = kTickMs);
    CUpdateSchedule(const CUpdateSchedule&) = delete;
    CUpdateSchedule& operator=(const CUpdateSchedule&) = delete;

    // The window whose timer carries the schedule; the schedule is read at once.
    void Attach(HWND window);

    // Reads the frequencies and the settings file setting again, replaces the parser and
    // runs the timer only while it has something to do.
    void ReloadSchedule();
    // The timer's tick. Boxes shown by a tick serve the thread's messages, ticks among
    // them: a tick that comes while one is at work is dropped, and so is an update.
    void OnTimer();
    // The update, unless one is at work already. force: also an unchanged file. owner:
    // the window a failed update's box belongs to; without one, the foreground window when
    // it is one of this process's.
    void UpdateNow(bool force, HWND owner);

    bool TimerRunning() const noexcept { return m_bTimerRunning; }
    // Null while no settings file is set.
    const CICUpdateParser* Parser() const noexcept { return m_parser.get(); }

private:
    class Busy;
    void RunUpdate(bool force, HWND owner);
    void StopTimer();

    const UINT m_tickMs;
    HWND m_hWnd = nullptr;
    bool m_bTimerRunning = false;
    bool m_bBusy = false;
    CScheduleTimes m_times;
    std::unique_ptr<CICUpdateParser> m_parser;
};
