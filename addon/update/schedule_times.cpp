/*
 * Keeps two independent spans, and Tick restarts a span that has run out from the tick's own time,
 * so a late tick makes up for nothing missed.
 */
#include "update/schedule_times.h"

CScheduleTimes::CScheduleTimes(DWORD nowMs) noexcept : m_dwListReloadMs(nowMs), m_dwSettingsCheckMs(nowMs) {}

void CScheduleTimes::SetFrequencies(DWORD listSeconds, DWORD settingSeconds) noexcept
{
    m_dwListSeconds = listSeconds;
    m_dwSettingSeconds = settingSeconds;
}

bool CScheduleTimes::NeedsTicks(bool upgradePending) const noexcept
{
    return upgradePending || m_dwListSeconds != kNever || m_dwSettingSeconds != kNever;
}

CScheduleTimes::Due CScheduleTimes::Tick(DWORD nowMs) noexcept
{
    Due due;
    due.reloadLists = IsDue(m_dwListSeconds, m_dwListReloadMs, nowMs);
    if (due.reloadLists)
        m_dwListReloadMs = nowMs;
    due.checkSettings = IsDue(m_dwSettingSeconds, m_dwSettingsCheckMs, nowMs);
    if (due.checkSettings)
        m_dwSettingsCheckMs = nowMs;
    return due;
}

bool CScheduleTimes::IsDue(DWORD frequencySeconds, DWORD lastMs, DWORD nowMs) noexcept
{
    // Unsigned subtraction carries over the clock's turn: from 0xFFFFFC18 to 0x3E8 is 2000 ms, so
    // 2 seconds. A frequency of 0 is due at each tick.
    return frequencySeconds != kNever && (nowMs - lastMs) / 1000 >= frequencySeconds;
}
