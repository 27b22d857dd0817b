// What the page shown in a browser window contained: the kinds of annoyance found and left
// alone, and the kinds turned off, one bit per kind. Reset with every new page.
#pragma once

#include <windows.h>

class CPageStatus {
public:
    void MarkTurnedOff(DWORD mask) noexcept { m_dwTurnedOffMask |= mask; }
    void MarkFound(DWORD mask) noexcept { m_dwFoundMask |= mask; }
    void Reset() noexcept
    {
        m_dwTurnedOffMask = 0;
        m_dwFoundMask = 0;
    }
    // 2 when something was turned off, else 1 when something was found, else 0.
    int Level() const noexcept
    {
        if (m_dwTurnedOffMask)
            return 2;
        return m_dwFoundMask ? 1 : 0;
    }

private:
    DWORD m_dwFoundMask = 0;
    DWORD m_dwTurnedOffMask = 0;
};

// The page-status bits of the kinds the band itself marks.
inline constexpr DWORD kPopupStatusBit = 0x100;
inline constexpr DWORD kResizeStatusBit = 0x800;
