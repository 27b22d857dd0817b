// When the monitor's ticks reload the site list files and look at the settings file.
//
// Times are those of the millisecond clock, which runs over after 49.7 days: a span is the
// difference of two readings, which stays right across the turn.
#pragma once

#include <windows.h>

class CScheduleTimes {
public:
    // A frequency (in seconds) that never comes round.
    static constexpr DWORD kNever = 0xFFFFFFFF;

    // What one tick has to do; the times of what is due are noted as done.
    struct Due {
        bool reloadLists = false;
        bool checkSettings = false;
    };

    // The lists were just read and the file just looked at: the first spans count from now.
    explicit CScheduleTimes(DWORD nowMs) noexcept;

    void SetFrequencies(DWORD listSeconds, DWORD settingSeconds) noexcept;
    // Whether the timer has anything to do: a frequency that comes round, or an upgrade
    // that waits for its offer.
    bool NeedsTicks(bool upgradePending) const noexcept;
    Due Tick(DWORD nowMs) noexcept;

private:
    static bool IsDue(DWORD frequencySeconds, DWORD lastMs, DWORD nowMs) noexcept;

    DWORD m_dwListSeconds = kNever;
    DWORD m_dwSettingSeconds = kNever;
    DWORD m_dwListReloadMs;
    DWORD m_dwSettingsCheckMs;
};
