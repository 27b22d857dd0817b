#include "privacy/exit_query.h"

#include "foundation/format_text.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "privacy/cleanup_items.h"
#include "privacy/cookie_exceptions_dialog.h"
#include "resources/resource.h"

CExitQuery::CExitQuery() : MessageMapped(IDD_EXIT_QUERY) {}

const winlib::MessageTable<CExitQuery>& CExitQuery::MessageMap()
{
    static const winlib::MessageEntry<CExitQuery> entries[] = {
        {WM_INITDIALOG, &CExitQuery::OnInitDialog},
        {WM_TIMER, &CExitQuery::OnTimer},
        {WM_COMMAND, &CExitQuery::OnCommand},
        {NotifyMsg(), &CExitQuery::OnNotify},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CExitQuery::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    SetDialogIcon();
    // Over the browser window that is closing, where the user looks.
    CenterOverOwner();
    ::SendDlgItemMessageA(Handle(), IDC_CLEANUP_ICON, STM_SETICON,
                          reinterpret_cast<WPARAM>(::LoadIconA(nullptr, IDI_QUESTION)), 0);
    CheckCleanupBoxes(Handle(), ReadSetting(setting::ExitCacheLogPrefs), cleanup_bit::kExitMask);
    EnableExceptionsButton(Handle());
    const DWORD seconds = ReadSetting(setting::ExitWaitTime);
    m_dwWaitMs = seconds < kShortestWaitMs / 1000 ? kShortestWaitMs : seconds * 1000;
    m_countdownFormat = GetItemText(IDC_EXIT_COUNTDOWN, false);
    StartCountdown();
    // Filled at once, so that the format's place holder is never shown.
    Tick();
    return TRUE;
}

void CExitQuery::StartCountdown()
{
    m_dwStartTick = ::GetTickCount();
    ::SetTimer(Handle(), kTimerId, kTickMs, nullptr);
}

LRESULT CExitQuery::OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    if (wParam == kTimerId)
        Tick();
    else
        handled = false;
    return 0;
}

void CExitQuery::Tick()
{
    const DWORD elapsed = ::GetTickCount() - m_dwStartTick;
    if (elapsed < m_dwWaitMs) {
        const std::string text = FillPlaceholders(m_countdownFormat, {std::to_string((m_dwWaitMs - elapsed) / 1000)});
        ::SetDlgItemTextA(Handle(), IDC_EXIT_COUNTDOWN, text.c_str());
    } else {
        ::KillTimer(Handle(), kTimerId);
        ::PostMessageA(Handle(), WM_COMMAND, IDNO, 0);
    }
}

LRESULT CExitQuery::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    switch (LOWORD(wParam)) {
    case IDC_STOP_COUNTING:
        m_bCounting = false;
        ::KillTimer(Handle(), kTimerId);
        ::ShowWindow(::GetDlgItem(Handle(), IDC_EXIT_COUNTDOWN), SW_HIDE);
        ::ShowWindow(::GetDlgItem(Handle(), IDC_STOP_COUNTING), SW_HIDE);
        return 0;
    case IDC_DELETE_COOKIES:
        EnableExceptionsButton(Handle());
        return 0;
    case IDC_COOKIE_EXCEPTIONS:
        EditExceptions();
        return 0;
    case IDYES:
    case IDNO:
        Answer(LOWORD(wParam));
        return 0;
    case IDCANCEL:
        ::KillTimer(Handle(), kTimerId);
        EndDialog(IDCANCEL);
        return 0;
    default:
        handled = false;
        return 0;
    }
}

// The user is busy with the exceptions, not away: the countdown waits, and starts again
// from the full wait once they are done.
// A countdown the user stopped stays stopped: its text is hidden, and an answer it gave
// unseen would be no answer of the user's.
void CExitQuery::EditExceptions()
{
    ::KillTimer(Handle(), kTimerId);
    const HWND active = ::GetActiveWindow();
    CCookieExceptionsDialog().DoModal(active ? active : Handle());
    if (m_bCounting) {
        StartCountdown();
        Tick();
    }
}

void CExitQuery::Answer(WORD button)
{
    ::KillTimer(Handle(), kTimerId);
    m_dwChecked = CheckedCleanupBits(Handle(), cleanup_bit::kExitMask);
    DWORD bits = m_dwChecked;
    if (::IsDlgButtonChecked(Handle(), IDC_EXIT_DONT_ASK) != BST_CHECKED)
        bits |= cleanup_bit::kAskAtExit;
    WriteSetting(setting::ExitCacheLogPrefs,
                 ReplaceBits(ReadSetting(setting::ExitCacheLogPrefs), bits, cleanup_bit::kExitMask));
    EndDialog(button);
}

// A browser window that opens while the question waits means the user is not leaving.
LRESULT CExitQuery::OnNotify(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    if (lParam != kNotifyExitQuestionNo) {
        handled = false;
        return 0;
    }
    ::PostMessageA(Handle(), WM_COMMAND, IDNO, 0);
    return 0;
}
