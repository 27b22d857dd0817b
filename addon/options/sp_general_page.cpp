#include "options/sp_general_page.h"

#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "options/number_field.h"
#include "options/setting_checks.h"
#include "resources/resource.h"

namespace {

const BoolCheck kChecks[] = {
    {IDC_GENERAL_ALLOW_SECURE, setting::AllowSecure},
    {IDC_GENERAL_ALLOW_LOCAL, setting::AllowLocal},
    {IDC_GENERAL_ALLOW_INTRANET, setting::AllowIntranet},
    {IDC_GENERAL_ALLOW_TRUSTED, setting::AllowTrusted},
    {IDC_GENERAL_CLOSE_GEOCITIES, setting::CloseGeoCities},
    {IDC_GENERAL_CLOSE_FASTCLICK, setting::CloseFastClick},
    {IDC_GENERAL_STRICT_BLOCKING, setting::StrictBlocking},
    {IDC_GENERAL_CTRL_DISABLES, setting::CtrlDisables},
    {IDC_GENERAL_SHIFT_DISABLES, setting::ShiftDisables},
};

// The script and browser dialogs closed unasked: the low eight bits of "CloseScrAndFav".
const BitCheck kDialogChecks[] = {
    {IDC_GENERAL_CLOSE_FAVORITES, 0x1},   {IDC_GENERAL_CLOSE_ALERT, 0x2},
    {IDC_GENERAL_CLOSE_QUERY, 0x4},       {IDC_GENERAL_CLOSE_PROMPT, 0x8},
    {IDC_GENERAL_CLOSE_HTML_DIALOG, 0x10}, {IDC_GENERAL_CLOSE_HOME_PAGE, 0x20},
    {IDC_GENERAL_CLOSE_VB_PROMPT, 0x40},  {IDC_GENERAL_CLOSE_SCRIPT_ERROR, 0x80},
};

const CSPPropPage::Tip kTips[] = {
    {IDC_GENERAL_ALLOW_SECURE, 32789},     {IDC_GENERAL_ALLOW_LOCAL, 32793},
    {IDC_GENERAL_ALLOW_INTRANET, 32794},   {IDC_GENERAL_ALLOW_TRUSTED, 32800},
    {IDC_GENERAL_CLOSE_GEOCITIES, 32790},  {IDC_GENERAL_CLOSE_FAVORITES, 32791},
    {IDC_GENERAL_CLOSE_ALERT, 32957},      {IDC_GENERAL_CLOSE_QUERY, 32988},
    {IDC_GENERAL_CLOSE_PROMPT, 32989},     {IDC_GENERAL_CLOSE_HTML_DIALOG, 33048},
    {IDC_GENERAL_CLOSE_HOME_PAGE, 33049},  {IDC_GENERAL_CLOSE_VB_PROMPT, 33050},
    {IDC_GENERAL_STRICT_BLOCKING, 33051},  {IDC_GENERAL_CTRL_DISABLES, 33052},
    {IDC_GENERAL_SHIFT_DISABLES, 33053},   {IDC_GENERAL_CLOSE_SCRIPT_ERROR, 33054},
    {IDC_GENERAL_CLOSE_FASTCLICK, 33060},  {IDC_GENERAL_NAVIGATION_ALLOWED, 33067},
    {IDC_GENERAL_NAVIGATION_BLOCKED, 33068},
};

} // namespace

CSPGeneralPage::CSPGeneralPage(CPropSheetSite& sheet)
    : MessageMapped(sheet, IDD_OPTIONS_POPUPS, IDI_PAGE_POPUPS)
{
}

const winlib::MessageTable<CSPGeneralPage>& CSPGeneralPage::MessageMap()
{
    static const winlib::MessageEntry<CSPGeneralPage> entries[] = {
        {WM_COMMAND, &CSPGeneralPage::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

void CSPGeneralPage::OnInitPage()
{
    LoadChecks(Handle(), kChecks);
    LoadBitChecks(Handle(), kDialogChecks, ReadSetting(setting::CloseScrAndFav));
    // A value the settings update may store beyond the two choices checks neither; it
    // stays as it is unless the user picks one.
    const DWORD navigation = ReadSetting(setting::AllowPopupNavigation);
    m_navigation = navigation <= 1 ? static_cast<int>(navigation) : -1;
    if (m_navigation >= 0)
        Check(m_navigation ? IDC_GENERAL_NAVIGATION_ALLOWED : IDC_GENERAL_NAVIGATION_BLOCKED, true);
    // The stored wait as it is: the 0 that the popup machinery reads as 10 ms shows as 0.
    m_waitMs = ReadSetting(setting::CloseWaitTime);
    ::SendDlgItemMessageA(Handle(), IDC_GENERAL_WAIT, EM_LIMITTEXT, 5, 0);
    ::SetDlgItemInt(Handle(), IDC_GENERAL_WAIT, m_waitMs, FALSE);
    AddToolTips(kTips);
}

LRESULT CSPGeneralPage::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_GENERAL_WAIT) {
        // The field's own filling at initialisation is no change of the user's.
        if (code == EN_CHANGE && ::SendDlgItemMessageA(Handle(), id, EM_GETMODIFY, 0, 0))
            SetModified(true);
        return 0;
    }
    if (code == BN_CLICKED &&
        (InTable(kChecks, id) || InTable(kDialogChecks, id) || id == IDC_GENERAL_NAVIGATION_ALLOWED ||
         id == IDC_GENERAL_NAVIGATION_BLOCKED)) {
        SetModified(true);
        return 0;
    }
    handled = false;
    return 0;
}

std::optional<DWORD> CSPGeneralPage::CheckedWait()
{
    const std::optional<DWORD> wait = ParseNumberInRange(GetItemText(IDC_GENERAL_WAIT, false), kMaxWaitMs);
    if (!wait) {
        Ask(IDS_WAIT_RANGE, MB_OK | MB_ICONSTOP);
        ::SetFocus(::GetDlgItem(Handle(), IDC_GENERAL_WAIT));
    }
    return wait;
}

bool CSPGeneralPage::OnKillActive()
{
    return CheckedWait().has_value();
}

bool CSPGeneralPage::OnApply()
{
    const std::optional<DWORD> wait = CheckedWait();
    if (!wait)
        return false;
    StoreChecks(Handle(), kChecks);
    // The bits above the eight boxes belong to no box here and stay as they are.
    WriteSetting(setting::CloseScrAndFav, StoreBitChecks(Handle(), kDialogChecks, ReadSetting(setting::CloseScrAndFav)));
    if (*wait != m_waitMs) {
        WriteSetting(setting::CloseWaitTime, *wait);
        m_waitMs = *wait;
    }
    const int navigation = RadioGroupIndex(Handle(), IDC_GENERAL_NAVIGATION_BLOCKED, IDC_GENERAL_NAVIGATION_ALLOWED);
    if (navigation >= 0 && navigation != m_navigation) {
        WriteSetting(setting::AllowPopupNavigation, static_cast<DWORD>(navigation));
        m_navigation = navigation;
    }
    return true;
}
