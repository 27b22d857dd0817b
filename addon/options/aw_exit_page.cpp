/*
 * Edits what is cleared at exit and whether the user is asked first. The controls are filled from
 * the stored settings when the page starts, and clicks and typing only mark the page as changed.
 * Both leaving the page and applying it go through the same check of the wait, and only applying
 * writes the settings.
 */
#include "options/aw_exit_page.h"

#include "foundation/format_text.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "options/number_field.h"
#include "privacy/cleanup_items.h"
#include "privacy/cookie_exceptions_dialog.h"
#include "resources/resource.h"

CAWExitPage::CAWExitPage(CPropSheetSite& sheet) : MessageMapped(sheet, IDD_OPTIONS_EXIT, 0) {}

const winlib::MessageTable<CAWExitPage>& CAWExitPage::MessageMap()
{
    static const winlib::MessageEntry<CAWExitPage> entries[] = {
        {WM_COMMAND, &CAWExitPage::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

void CAWExitPage::OnInitPage()
{
    const DWORD stored = ReadSetting(setting::ExitCacheLogPrefs);
    CheckCleanupBoxes(Handle(), stored, cleanup_bit::kExitMask);
    const bool ask = (stored & cleanup_bit::kAskAtExit) != 0;
    Check(IDC_EXIT_ASK, ask);
    // The two radio buttons show one stored bit, so exactly one of them starts checked.
    Check(IDC_EXIT_JUST_CLEAR, !ask);
    ::SendDlgItemMessageA(Handle(), IDC_EXIT_WAIT, EM_LIMITTEXT, 3, 0);
    ::SetDlgItemInt(Handle(), IDC_EXIT_WAIT, ReadSetting(setting::ExitWaitTime), FALSE);
    UpdateEnabling();
    AddCleanupTips(*this, cleanup_bit::kExitMask);
}

// Runs after the filling and after each button click that marks the page changed, since such a
// click may alter what the wait field and the exceptions button depend on.
void CAWExitPage::UpdateEnabling()
{
    Enable(IDC_EXIT_WAIT, IsChecked(IDC_EXIT_ASK));
    EnableExceptionsButton(Handle());
}

LRESULT CAWExitPage::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_EXIT_WAIT) {
        // The field's own filling at initialisation is no change of the user's.
        if (code == EN_CHANGE && ::SendDlgItemMessageA(Handle(), id, EM_GETMODIFY, 0, 0))
            SetModified(true);
        return 0;
    }
    if (id == IDC_COOKIE_EXCEPTIONS && code == BN_CLICKED) {
        // The exceptions keep their own list and are stored by their own OK.
        CCookieExceptionsDialog().DoModal(Handle());
        return 0;
    }
    // Any other button click counts as a change. The exceptions button is dealt with above, so
    // opening its dialog does not mark the page.
    if (code == BN_CLICKED) {
        SetModified(true);
        if (id == IDC_EXIT_ASK || id == IDC_EXIT_JUST_CLEAR) {
            // Checked here rather than by the dialog manager: under Wine the automatic radio
            // buttons of this pair left the other one checked too.
            ::CheckRadioButton(Handle(), IDC_EXIT_ASK, IDC_EXIT_JUST_CLEAR, id);
        }
        UpdateEnabling();
        return 0;
    }
    // Leaves the remaining commands to the message handling outside this class.
    handled = false;
    return 0;
}

// True with an empty wait means that there is nothing to store; true with a value means that it
// lies from 5 to 30. On false the wait is empty again and the focus is in the field.
bool CAWExitPage::WaitAcceptable(std::optional<DWORD>& wait)
{
    wait.reset();
    if (!IsChecked(IDC_EXIT_ASK))
        return true;
    wait = ParseNumberInRange(GetItemText(IDC_EXIT_WAIT, false), kLongestWait);
    // The parser is given only the upper limit, so the lower one is tested here: 4 is a number
    // within 30 but is refused.
    if (wait && *wait >= kShortestWait)
        return true;
    wait.reset();
    Say(FillPlaceholders(LoadResourceString(IDS_EXIT_WAIT_RANGE),
                         {std::to_string(kShortestWait), std::to_string(kLongestWait)}),
        MB_OK | MB_ICONSTOP);
    ::SetFocus(::GetDlgItem(Handle(), IDC_EXIT_WAIT));
    return false;
}

// Only the verdict matters here; the parsed wait is dropped, and false keeps the user on the page.
bool CAWExitPage::OnKillActive()
{
    std::optional<DWORD> wait;
    return WaitAcceptable(wait);
}

bool CAWExitPage::OnApply()
{
    std::optional<DWORD> wait;
    if (!WaitAcceptable(wait))
        return false;
    DWORD bits = CheckedCleanupBits(Handle(), cleanup_bit::kExitMask);
    if (IsChecked(IDC_EXIT_ASK))
        bits |= cleanup_bit::kAskAtExit;
    // The setting is read again and merged under the mask, so that bits this page does not show
    // survive.
    WriteSetting(setting::ExitCacheLogPrefs,
                 ReplaceBits(ReadSetting(setting::ExitCacheLogPrefs), bits, cleanup_bit::kExitMask));
    // When the user is not to be asked, the stored wait stays as it was and is there if asking is
    // chosen again.
    if (wait)
        WriteSetting(setting::ExitWaitTime, *wait);
    return true;
}
