// The choice a page of check boxes makes over some bits of a stored mask ("Warnings",
// "Buttons"): which bits the page owns, which of them the administrator has fixed, and
// what the user has chosen so far. Plain values, so the rules are checked without a window.
#pragma once

#include "foundation/plain_types.h"

class CMaskChoice {
public:
    // mask: the page's bits; blocked: bits the user may not change; stored: the value now.
    CMaskChoice(DWORD mask, DWORD blocked, DWORD stored) noexcept;

    DWORD Bits() const noexcept { return m_bits; }
    bool Has(DWORD bit) const noexcept { return (m_bits & bit) != 0; }
    bool IsBlocked(DWORD bit) const noexcept { return (m_blocked & bit) != 0; }

    // Each leaves the bits the administrator fixed as they were.
    void Set(DWORD bit, bool on) noexcept;
    void SelectAll() noexcept;
    void SelectNone() noexcept;

    // The chosen bits differ from those the page started with.
    bool Changed() const noexcept { return m_bits != m_start; }
    // The value to store: the page's bits as chosen, every other bit of stored as it is.
    DWORD MergeInto(DWORD stored) const noexcept { return (stored & ~m_mask) | m_bits; }
    // After storing: the chosen bits are the new starting point.
    void Committed() noexcept { m_start = m_bits; }

private:
    DWORD m_mask;
    DWORD m_blocked;
    DWORD m_bits;
    DWORD m_start;
};
