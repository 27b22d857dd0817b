// What the page shown in a browser window contained: the kinds of annoyance found and left
// alone, and the kinds turned off, one bit per kind. Reset with every new page.
#pragma once

#include <windows.h>

#include <functional>

class CPageStatus {
public:
    // Told the level after every change (the toolbar's page-status button shows it).
    void OnChange(std::function<void(int level)> listener) { m_onChange = std::move(listener); }

    void MarkTurnedOff(DWORD mask)
    {
        m_dwTurnedOffMask |= mask;
        Changed();
    }
    void MarkFound(DWORD mask)
    {
        m_dwFoundMask |= mask;
        Changed();
    }
    void Reset()
    {
        m_dwTurnedOffMask = 0;
        m_dwFoundMask = 0;
        Changed();
    }
    // 2 when something was turned off, else 1 when something was found, else 0.
    int Level() const noexcept
    {
        if (m_dwTurnedOffMask)
            return 2;
        return m_dwFoundMask ? 1 : 0;
    }

private:
    void Changed()
    {
        if (m_onChange)
            m_onChange(Level());
    }

    std::function<void(int)> m_onChange;
    DWORD m_dwFoundMask = 0;
    DWORD m_dwTurnedOffMask = 0;
};

// The page-status bits of the kinds the band itself marks.
inline constexpr DWORD kWarningStatusBit = 0x40;
inline constexpr DWORD kPopupStatusBit = 0x100;
inline constexpr DWORD kResizeStatusBit = 0x800;
