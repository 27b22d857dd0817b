/*
 * Keeps one mask of kinds turned off and one of kinds found, and passes the listener the level
 * worked out from both. A mark that adds no new bit returns early, so scanning a page again
 * neither counts nor notifies twice, while a reset always notifies.
 */
#include "levels/page_status.h"

#include "foundation/settings.h"
#include "levels/page_kinds.h"

void CPageStatusMasks::MarkTurnedOff(DWORD mask)
{
    if (mask == page_kind::kMetaRefresh && !m_bMetaRefreshSwitchable) {
        MarkFound(mask);
        return;
    }
    const DWORD added = mask & ~m_dwTurnedOffMask;
    if (!added)
        return;
    m_dwTurnedOffMask |= mask;
    // The about box counts the annoyances other than popups (those have a count of their
    // own); each kind counts once per page.
    if (added & ~(page_kind::kPopups | page_kind::kNoScript))
        WriteSetting(setting::AnnoyanceCount, ReadSetting(setting::AnnoyanceCount) + 1);
    Changed();
}

void CPageStatusMasks::MarkFound(DWORD mask)
{
    // Kinds that the current warnings filter out are not stored, so changing the warnings later
    // does not bring them back until they are marked again.
    const DWORD added = ReportableFound(mask, m_dwWarnings) & ~m_dwFoundMask;
    if (!added)
        return;
    m_dwFoundMask |= added;
    Changed();
}

void CPageStatusMasks::ClearTurnedOff(DWORD mask)
{
    if (!(m_dwTurnedOffMask & mask))
        return;
    m_dwTurnedOffMask &= ~mask;
    Changed();
}

bool CPageStatusMasks::TakeFound(DWORD mask)
{
    if (!(m_dwFoundMask & mask))
        return false;
    m_dwFoundMask &= ~mask;
    Changed();
    return true;
}

void CPageStatusMasks::Reset()
{
    m_dwTurnedOffMask = 0;
    m_dwFoundMask = 0;
    Changed();
}

int CPageStatusMasks::Level() const noexcept
{
    if (m_dwTurnedOffMask)
        return 2;
    return m_dwFoundMask ? 1 : 0;
}

void CPageStatusMasks::Changed()
{
    if (m_onChange)
        m_onChange(Level());
}
