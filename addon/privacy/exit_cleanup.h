// What a band clears when the last browser window of all processes goes: the stored
// choices of ExitCacheLogPrefs, or those of the exit query when the user wants to be asked.
#pragma once

#include <windows.h>
#include <urlmon.h>

struct ExitSituation {
    bool addonDisabled = false;
    // The band's frame is a held popup the user never saw: it asks nothing.
    bool hiddenPopup = false;
    IInternetSecurityManager* zones = nullptr; // may be nullptr
    // Owns the question when no window of the thread is active (the closing window has
    // usually given up the activation by then), so that it opens over the browser.
    HWND frame = nullptr;
};

// One per band. Each band clears at most once, and only while it is the last band.
class CExitCleanup {
public:
    // At the browser window's quit or the band's detach.
    void RunAtExit(const ExitSituation& situation);
    // When the last band of all processes is destroyed: the typed addresses and recent
    // documents once more (the browser writes them at its very end), unless the user
    // answered "No".
    void RunLate();

    bool HasRun() const noexcept { return m_bRun; }
    bool AnsweredNo() const noexcept { return m_bAnsweredNo; }

private:
    bool m_bRun = false;
    bool m_bAnsweredNo = false;
};

// Runs the cleanup of the item bits with the wait cursor, then clears the log and the
// counters the bits name.
void ClearExitItems(DWORD bits, IInternetSecurityManager* zones);
