#include "options/aw_look_page.h"

#include "foundation/format_text.h"
#include "foundation/notify.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "options/number_field.h"
#include "options/setting_checks.h"
#include "options/view_source/view_source_choices.h"
#include "popup/decision/log_file.h"
#include "resources/resource.h"

namespace {

// Written on every apply; the four the toolbars show are compared first.
const BoolCheck kChecks[] = {
    {IDC_LOOK_WARN_SCRIPT_CLICK, setting::WarnOnScriptClick},
    {IDC_LOOK_ASK_WINDOWS_UPDATE, setting::AskWindowsUpdate},
    {IDC_LOOK_ASK_OFFICE_UPDATE, setting::AskOfficeUpdate},
};

// "Ask me what source to view": checked while this bit of "ViewSourcePrefs" is clear.
constexpr DWORD kViewSourceNoAsk = view_source_bit::kDontAsk;

const CSPPropPage::Tip kTips[] = {
    {IDC_LOOK_LOG_COUNT, 32801},          {IDC_LOOK_SHOW_TEXT, 32853},
    {IDC_LOOK_SHOW_ORIGINAL, 32967},      {IDC_LOOK_SHOW_SLIDER, 32915},
    {IDC_LOOK_WARN_SCRIPT_CLICK, 32792},  {IDC_LOOK_ASK_WINDOWS_UPDATE, 32977},
    {IDC_LOOK_ASK_OFFICE_UPDATE, 32983},  {IDC_LOOK_ASK_VIEW_SOURCE, 32802},
    {IDC_LOOK_ALLOW_CLICKS, 32851},       {IDC_LOOK_REFRESH_ALWAYS, 33058},
    {IDC_LOOK_REFRESH_ASK, 33044},        {IDC_LOOK_REFRESH_NEVER, 33059},
};

// The radio of a stored choice 0 to 2; a value past them checks the last.
int RadioFor(int first, DWORD value)
{
    return first + static_cast<int>(value > 2 ? 2 : value);
}

} // namespace

CAWLookPage::CAWLookPage(CPropSheetSite& sheet) : MessageMapped(sheet, IDD_OPTIONS_LOOK, IDI_PAGE_LOOK) {}

const winlib::MessageTable<CAWLookPage>& CAWLookPage::MessageMap()
{
    static const winlib::MessageEntry<CAWLookPage> entries[] = {
        {WM_COMMAND, &CAWLookPage::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

void CAWLookPage::OnInitPage()
{
    m_bShowSlider = ReadSetting(setting::ShowSlider);
    m_bShowText = ReadSetting(setting::ShowText);
    m_bShowOriginal = ReadSetting(setting::ShowOriginalSettings);
    m_bAllowClicks = ReadSetting(setting::AllowClicks);
    m_logCount = ReadSetting(setting::LogFileCount);
    Check(IDC_LOOK_SHOW_SLIDER, m_bShowSlider);
    Check(IDC_LOOK_SHOW_TEXT, m_bShowText);
    Check(IDC_LOOK_SHOW_ORIGINAL, m_bShowOriginal);
    Check(IDC_LOOK_ALLOW_CLICKS, m_bAllowClicks);
    LoadChecks(Handle(), kChecks);
    Check(IDC_LOOK_ASK_VIEW_SOURCE, !(ReadSetting(setting::ViewSourcePrefs) & kViewSourceNoAsk));
    Check(RadioFor(IDC_LOOK_FULL_SCREEN_NOTHING, ReadSetting(setting::AskFS)), true);
    Check(RadioFor(IDC_LOOK_REFRESH_ALWAYS, ReadSetting(setting::AskRefresh)), true);
    ::SendDlgItemMessageA(Handle(), IDC_LOOK_LOG_COUNT, EM_LIMITTEXT, 3, 0);
    ::SetDlgItemInt(Handle(), IDC_LOOK_LOG_COUNT, m_logCount, FALSE);
    AddToolTips(kTips);
}

LRESULT CAWLookPage::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_LOOK_LOG_COUNT) {
        if (code == EN_CHANGE && ::SendDlgItemMessageA(Handle(), id, EM_GETMODIFY, 0, 0))
            SetModified(true);
        return 0;
    }
    if (code == BN_CLICKED) {
        SetModified(true);
        return 0;
    }
    handled = false;
    return 0;
}

std::optional<DWORD> CAWLookPage::CheckedLogCount()
{
    const std::optional<DWORD> count = ParseNumberInRange(GetItemText(IDC_LOOK_LOG_COUNT, false), kMaxLogCount);
    if (!count) {
        Say(FillPlaceholders(LoadResourceString(IDS_LOG_COUNT_RANGE), {std::to_string(kMaxLogCount)}), MB_OK | MB_ICONSTOP);
        ::SetFocus(::GetDlgItem(Handle(), IDC_LOOK_LOG_COUNT));
    }
    return count;
}

void CAWLookPage::StoreRadio(const DwordSetting& setting, int first, int last)
{
    const int index = RadioGroupIndex(Handle(), first, last);
    if (index >= 0)
        WriteSetting(setting, static_cast<DWORD>(index));
}

bool CAWLookPage::OnKillActive()
{
    return CheckedLogCount().has_value();
}

bool CAWLookPage::OnApply()
{
    const std::optional<DWORD> logCount = CheckedLogCount();
    if (!logCount)
        return false;
    StoreChecks(Handle(), kChecks);
    const DWORD viewSource = ReadSetting(setting::ViewSourcePrefs);
    WriteSetting(setting::ViewSourcePrefs, IsChecked(IDC_LOOK_ASK_VIEW_SOURCE) ? viewSource & ~kViewSourceNoAsk
                                                                               : viewSource | kViewSourceNoAsk);
    StoreRadio(setting::AskFS, IDC_LOOK_FULL_SCREEN_NOTHING, IDC_LOOK_FULL_SCREEN_ASK);
    StoreRadio(setting::AskRefresh, IDC_LOOK_REFRESH_ALWAYS, IDC_LOOK_REFRESH_NEVER);
    WriteSetting(setting::LogFileCount, *logCount);
    if (*logCount != m_logCount) {
        m_logCount = *logCount;
        if (CLogFile* log = ProcessLogFile())
            log->TrimTo(*logCount);
    }

    // Each toolbar is told once, whatever changed.
    const auto changed = [this](int control, const BoolSetting& setting, bool& known) {
        const bool now = IsChecked(control);
        if (now == known)
            return false;
        WriteSetting(setting, now);
        known = now;
        return true;
    };
    const bool sliderChanged = changed(IDC_LOOK_SHOW_SLIDER, setting::ShowSlider, m_bShowSlider);
    const bool textChanged = changed(IDC_LOOK_SHOW_TEXT, setting::ShowText, m_bShowText);
    const bool originalChanged = changed(IDC_LOOK_SHOW_ORIGINAL, setting::ShowOriginalSettings, m_bShowOriginal);
    const bool clicksChanged = changed(IDC_LOOK_ALLOW_CLICKS, setting::AllowClicks, m_bAllowClicks);
    if (originalChanged) {
        Sheet().ShowOriginalChanged();
        NotifyAllToolbars(kNotifyLevelsEdited);
    }
    if (sliderChanged || textChanged)
        NotifyAllToolbars(kNotifyRebuildImages);
    if (clicksChanged)
        NotifyAllToolbars(kNotifyAllowClicksChanged);
    return true;
}
