#include "privacy/exit_cleanup.h"

#include "foundation/settings.h"
#include "popup/decision/log_file.h"
#include "privacy/cleanup_items.h"
#include "privacy/exit_query.h"
#include "privacy/privacy_cleanup.h"
#include "privacy/wait_cursor.h"

void ClearExitItems(DWORD bits, IInternetSecurityManager* zones)
{
    const CWaitCursor wait;
    RunCleanup(RequestFor(bits, zones, false));
    if (bits & cleanup_bit::kPopupLog) {
        if (CLogFile* log = ProcessLogFile())
            log->Clear();
    }
    if (bits & cleanup_bit::kBlockedCount)
        WriteSetting(setting::BlockedCount, 0);
    if (bits & cleanup_bit::kAnnoyanceCount)
        WriteSetting(setting::AnnoyanceCount, 0);
}

void CExitCleanup::RunAtExit(const ExitSituation& situation)
{
    if (m_bRun)
        return;
    m_bRun = true;
    if (situation.addonDisabled)
        return;
    const DWORD stored = ReadSetting(setting::ExitCacheLogPrefs) & cleanup_bit::kExitMask;
    if (!(stored & cleanup_bit::kAskAtExit)) {
        if (stored)
            ClearExitItems(stored, situation.zones);
        return;
    }
    if (situation.hiddenPopup)
        return;
    CExitQuery query;
    const HWND active = ::GetActiveWindow();
    const INT_PTR answer = query.DoModal(active ? active : situation.frame);
    if (answer == IDYES)
        ClearExitItems(query.CheckedBits(), situation.zones);
    else if (answer == IDNO)
        m_bAnsweredNo = true;
}

void CExitCleanup::RunLate()
{
    if (m_bAnsweredNo)
        return;
    const DWORD stored = ReadSetting(setting::ExitCacheLogPrefs);
    const DWORD late = stored & (cleanup_bit::kTypedAddresses | cleanup_bit::kRecentDocuments);
    if (late)
        RunCleanup(RequestFor(late, nullptr, false));
}
