#include "options/mask_choice.h"

CMaskChoice::CMaskChoice(DWORD mask, DWORD blocked, DWORD stored) noexcept
    : m_mask(mask), m_blocked(blocked & mask), m_bits(stored & mask), m_start(m_bits)
{
}

void CMaskChoice::Set(DWORD bit, bool on) noexcept
{
    bit &= m_mask & ~m_blocked;
    m_bits = on ? m_bits | bit : m_bits & ~bit;
}

void CMaskChoice::SelectAll() noexcept
{
    m_bits |= m_mask & ~m_blocked;
}

void CMaskChoice::SelectNone() noexcept
{
    // A bit the administrator fixed keeps its state: "none" is the user's choice of the
    // bits they may choose.
    m_bits &= m_blocked;
}
