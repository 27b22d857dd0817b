// What the page shown in a browser window contained: the kinds of annoyance turned off, and
// the kinds found and left alone that the user wants to hear of ("Warnings"), one bit per
// kind (page_kinds.h). Cleared with every new top-level page.
#pragma once

#include <windows.h>

#include <functional>

class CPageStatusMasks {
public:
    // metaRefreshSwitchable: the browser can turn meta refresh off (version 6 on); before
    // that, a refresh "turned off" was only found.
    explicit CPageStatusMasks(bool metaRefreshSwitchable = true) : m_bMetaRefreshSwitchable(metaRefreshSwitchable) {}

    // Told the level after every change of a mask (the toolbar's page-status button shows it).
    void OnChange(std::function<void(int level)> listener) { m_onChange = std::move(listener); }
    // The "Warnings" setting: which found kinds are reported.
    void SetWarnings(DWORD warnings) noexcept { m_dwWarnings = warnings; }
    DWORD Warnings() const noexcept { return m_dwWarnings; }

    void MarkTurnedOff(DWORD mask);
    void MarkFound(DWORD mask);
    // Kinds no longer turned off (the user played the held movies).
    void ClearTurnedOff(DWORD mask);
    // Takes kinds out of the found mask; true when any was there.
    bool TakeFound(DWORD mask);
    void Reset();

    DWORD TurnedOffMask() const noexcept { return m_dwTurnedOffMask; }
    DWORD FoundMask() const noexcept { return m_dwFoundMask; }
    // 2 when something was turned off, else 1 when something was found, else 0.
    int Level() const noexcept;

private:
    void Changed();

    std::function<void(int)> m_onChange;
    bool m_bMetaRefreshSwitchable;
    DWORD m_dwWarnings = 0;
    DWORD m_dwFoundMask = 0;
    DWORD m_dwTurnedOffMask = 0;
};
