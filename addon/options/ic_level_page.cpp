#include "options/ic_level_page.h"

#include "foundation/browser_version.h"
#include "foundation/notify.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "levels/ic_level_control.h"
#include "levels/level_change_site.h"
#include "levels/order_levels.h"
#include "options/level_switch_rules.h"
#include "foundation/toolbar_buttons.h"
#include "resources/resource.h"

#include <commctrl.h>

namespace {

// The switches as the page shows them: down the left column, then down the right one.
constexpr std::array<LevelSwitch, kSwitchCount> kPageOrder = {
    LevelSwitch::Popups,          LevelSwitch::Scripts,       LevelSwitch::Images,
    LevelSwitch::ImageAnimation,  LevelSwitch::BackgroundSounds, LevelSwitch::FlashAutoplay,
    LevelSwitch::ActiveXControls, LevelSwitch::Marquees,      LevelSwitch::JavaApplets,
    LevelSwitch::ScriptTimers,    LevelSwitch::MouseTricks,   LevelSwitch::UselessWarnings,
    LevelSwitch::Cookies,         LevelSwitch::MetaRefresh,   LevelSwitch::AutoResize,
};

// The tooltip of each switch's button, in the order of kPageOrder.
constexpr std::array<UINT, kSwitchCount> kSwitchTips = {
    32838, 32928, 32929, 32930, 32931, 32932, 32934, 32935, 32933, 32936, 32937, 32938, 32927, 32925, 32926,
};

const CSPPropPage::Tip kTips[] = {
    {IDC_LEVEL_ALL_OFF, 32917}, {IDC_LEVEL_ALL_ON, 32918}, {IDC_LEVEL_ALL_NO_CHANGE, 32919},
    {IDC_LEVEL_NEW, 32920},     {IDC_LEVEL_DELETE, 32921}, {IDC_LEVEL_ORDER, 32922},
    {IDC_LEVEL_NAME, 32923},    {IDC_LEVEL_RESTORE, 32799},
};

// "Restrictions" bits of the page.
constexpr DWORD kRestrictSlider = 0x2;
constexpr DWORD kRestrictNewDelete = 0x1000;
constexpr DWORD kRestrictOrder = 0x2000;
constexpr DWORD kRestrictName = 0x4000;

constexpr char kUnknownLevel[] = "Unknown level";
constexpr int kButtonSize = 22; // pixels: the toolbar's 18 and a frame

// The toolbar's button of the switch whose bit in "Buttons" is bit.
const ToolbarButton& ButtonOfBit(DWORD bit)
{
    for (const ToolbarButton& button : SettingButtons())
        if (button.bit == bit)
            return button;
    return SettingButtons().front(); // every switch has its button
}

UINT SwitchCommand(DWORD bit)
{
    return ButtonOfBit(bit).command;
}

} // namespace

void ApplyChosenLevel(CICLevelCollection& levels, int sliderIndex, HWND owner)
{
    CICUserLevelSite site(owner);
    CICLevelControl(levels, levels.Settings()).ApplyEditedLevels(sliderIndex, site);
}

CICLevelPage::CICLevelPage(CPropSheetSite& sheet, CICLevelCollection& levels)
    : MessageMapped(sheet, IDD_OPTIONS_LEVELS, IDI_PAGE_LEVELS), m_levels(levels), m_copy(levels),
      m_selected(levels.CurrentSliderIndex()), m_applied(m_selected),
      m_bBrowser6(IsVersion6OrLater(InstalledBrowserVersion()))
{
}

const winlib::MessageTable<CICLevelPage>& CICLevelPage::MessageMap()
{
    static const winlib::MessageEntry<CICLevelPage> entries[] = {
        {WM_COMMAND, &CICLevelPage::OnCommand},
        {WM_HSCROLL, &CICLevelPage::OnHScroll},
        {WM_NOTIFY, &CICLevelPage::OnNotify},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

void CICLevelPage::OnInitPage()
{
    m_restrictions = ReadRestrictionMask(setting::Restrictions);
    m_images.Build(false);
    BuildSwitches();
    InitSlider();
    if (m_restrictions & kRestrictNewDelete) {
        Enable(IDC_LEVEL_NEW, false);
        Enable(IDC_LEVEL_DELETE, false);
    }
    Enable(IDC_LEVEL_ORDER, !(m_restrictions & kRestrictOrder));
    Enable(IDC_LEVEL_SLIDER, !(m_restrictions & kRestrictSlider));
    Enable(IDC_LEVEL_NAME, !(m_restrictions & kRestrictName));
    AddToolTips(kTips);
    AddSliderTip();
    for (size_t k = 0; k < kSwitchCount; ++k)
        AddToolTip(static_cast<int>(SwitchCommand(InfoOf(kPageOrder[k]).switchBit)), kSwitchTips[k]);
    ShowRecord();
}

void CICLevelPage::BuildSwitches()
{
    for (size_t k = 0; k < kSwitchCount; ++k) {
        const HWND text = ::GetDlgItem(Handle(), IDC_LEVEL_SWITCH_TEXT + static_cast<int>(k));
        RECT rect{};
        ::GetWindowRect(text, &rect);
        ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
        const int y = (rect.top + rect.bottom - kButtonSize) / 2;
        const UINT command = SwitchCommand(InfoOf(kPageOrder[k]).switchBit);
        m_buttons[k] = ::CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP,
                                         rect.left - kButtonSize - 4, y, kButtonSize, kButtonSize, Handle(),
                                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(command)), ModuleInstance(),
                                         nullptr);
        ::SetWindowPos(m_buttons[k], text, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void CICLevelPage::AddSliderTip()
{
    if (!ToolTipWindow())
        return;
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(Handle(), IDC_LEVEL_SLIDER));
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    ::SendMessageA(ToolTipWindow(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

std::string CICLevelPage::HoveredLevelName() const
{
    const HWND slider = ::GetDlgItem(Handle(), IDC_LEVEL_SLIDER);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(slider, &cursor);
    RECT channel{};
    ::SendMessageA(slider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    const int index = SliderIndexAt(cursor.x, channel.left, channel.right, m_copy.SliderCount());
    const CICLevelRecord* record = m_copy.RecordAt(index);
    return record ? record->Name() : std::string(kUnknownLevel);
}

LRESULT CICLevelPage::OnNotify(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
    if (info->hdr.code != TTN_GETDISPINFOA || info->hdr.hwndFrom != ToolTipWindow() ||
        reinterpret_cast<HWND>(info->hdr.idFrom) != ::GetDlgItem(Handle(), IDC_LEVEL_SLIDER)) {
        handled = false;
        return 0;
    }
    m_strTip = HoveredLevelName();
    info->lpszText = m_strTip.data();
    return 0;
}

void CICLevelPage::InitSlider()
{
    m_copy.SetShowOriginal(ReadSetting(setting::ShowOriginalSettings));
    const int last = m_copy.SliderCount() - 1;
    if (m_selected > last)
        m_selected = last;
    if (m_applied > last)
        m_applied = last;
    const HWND slider = ::GetDlgItem(Handle(), IDC_LEVEL_SLIDER);
    ::SendMessageA(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, last));
    ::SendMessageA(slider, TBM_SETPOS, TRUE, m_selected);
    ::SendMessageA(slider, TBM_SETTIPSIDE, TBTS_TOP, 0);
    ::SendMessageA(slider, TBM_SETPAGESIZE, 0, 1);
    ::SendMessageA(slider, TBM_SETLINESIZE, 0, 1);
}

void CICLevelPage::ShowOriginalChanged()
{
    if (!Handle())
        return;
    InitSlider();
    ShowRecord();
}

void CICLevelPage::ShowRecord()
{
    if (const CICLevelRecord* record = Record()) {
        ::SetDlgItemTextA(Handle(), IDC_LEVEL_NAME, record->Name().c_str());
        ::SendDlgItemMessageA(Handle(), IDC_LEVEL_NAME, EM_SETMODIFY, FALSE, 0);
    }
    for (size_t k = 0; k < kSwitchCount; ++k)
        ShowSwitch(k);
    UpdateButtons();
}

void CICLevelPage::ShowSwitch(size_t k)
{
    const CICLevelRecord* record = Record();
    if (!record)
        return;
    const SwitchInfo& info = InfoOf(kPageOrder[k]);
    SwitchState state = record->Switch(info.id);
    const bool noChange = state == SwitchState::NoChange;
    if (noChange)
        state = info.threeWay ? SwitchState::Allow : SwitchState::On;
    if (info.id == LevelSwitch::MetaRefresh && !m_bBrowser6)
        state = SwitchState::On;
    // "No change" shows the on picture faded into the button face.
    m_pictures[k] = PictureOnColour(m_images.Buttons(), ButtonImage(ButtonOfBit(info.switchBit), static_cast<DWORD>(state)),
                                    COLOR_BTNFACE, noChange);
    ::SendMessageA(m_buttons[k], BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_pictures[k].get()));
    const UINT command = SwitchCommand(info.switchBit);
    const std::string text = LoadResourceString(LevelSwitchTextId(command, info.id, record->Switch(info.id), m_bBrowser6));
    ::SetDlgItemTextA(Handle(), IDC_LEVEL_SWITCH_TEXT + static_cast<int>(k), text.c_str());
}

void CICLevelPage::UpdateButtons()
{
    if (!(m_restrictions & kRestrictNewDelete))
        Enable(IDC_LEVEL_DELETE, m_copy.SliderCount() > 1);
    const CICLevelRecord* record = Record();
    const bool nameEdited = ::SendDlgItemMessageA(Handle(), IDC_LEVEL_NAME, EM_GETMODIFY, 0, 0) != 0;
    Enable(IDC_LEVEL_RESTORE, record && record->CanRestoreFactoryDefaults(nameEdited, m_bBrowser6));
}

bool CICLevelPage::CommitName()
{
    CICLevelRecord* record = Record();
    if (!record)
        return true;
    const std::string name = GetItemText(IDC_LEVEL_NAME, true);
    if (name.empty()) {
        Ask(IDS_LEVEL_NAME_MISSING, MB_OK | MB_ICONSTOP);
        ::SetFocus(::GetDlgItem(Handle(), IDC_LEVEL_NAME));
        return false;
    }
    record->SetName(name);
    ::SendDlgItemMessageA(Handle(), IDC_LEVEL_NAME, EM_SETMODIFY, FALSE, 0);
    return true;
}

LRESULT CICLevelPage::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_LEVEL_NAME) {
        if (code == EN_CHANGE && ::SendDlgItemMessageA(Handle(), id, EM_GETMODIFY, 0, 0)) {
            const CICLevelRecord* record = Record();
            if (m_copy.IsModified() || !record || GetItemText(id, true) != record->Name())
                SetModified(true);
            UpdateButtons();
        }
        return 0;
    }
    if (code != BN_CLICKED) {
        handled = false;
        return 0;
    }
    switch (id) {
    case IDC_LEVEL_NEW:
        NewLevel();
        return 0;
    case IDC_LEVEL_DELETE:
        DeleteLevel();
        return 0;
    case IDC_LEVEL_ORDER:
        OrderLevels();
        return 0;
    case IDC_LEVEL_ALL_OFF:
        SetAll(SetAllTo::Off);
        return 0;
    case IDC_LEVEL_ALL_ON:
        SetAll(SetAllTo::On);
        return 0;
    case IDC_LEVEL_ALL_NO_CHANGE:
        SetAll(SetAllTo::NoChange);
        return 0;
    case IDC_LEVEL_RESTORE:
        RestoreFactory();
        return 0;
    default:
        break;
    }
    for (size_t k = 0; k < kSwitchCount; ++k) {
        if (static_cast<UINT>(id) == SwitchCommand(InfoOf(kPageOrder[k]).switchBit)) {
            ClickSwitch(k);
            return 0;
        }
    }
    handled = false;
    return 0;
}

void CICLevelPage::ClickSwitch(size_t k)
{
    const SwitchInfo& info = InfoOf(kPageOrder[k]);
    if (ReadRestrictionMask(setting::ChangeBlock) & info.switchBit) {
        ShowNotAuthorized(SheetWindow());
        return;
    }
    CICLevelRecord* record = Record();
    if (!record)
        return;
    record->SetSwitch(info.id, NextLevelSwitchState(info.id, record->Switch(info.id), m_bBrowser6));
    ShowSwitch(k);
    UpdateButtons();
    SetModified(true);
}

LRESULT CICLevelPage::OnHScroll(UINT, WPARAM wParam, LPARAM lParam, bool& handled)
{
    if (reinterpret_cast<HWND>(lParam) != ::GetDlgItem(Handle(), IDC_LEVEL_SLIDER)) {
        handled = false;
        return 0;
    }
    if (LOWORD(wParam) != TB_ENDTRACK || m_bMoving)
        return 0;
    m_bMoving = true;
    const HWND slider = ::GetDlgItem(Handle(), IDC_LEVEL_SLIDER);
    const int position = static_cast<int>(::SendMessageA(slider, TBM_GETPOS, 0, 0));
    if (position != m_selected) {
        if (!CommitName()) {
            ::SendMessageA(slider, TBM_SETPOS, TRUE, m_selected);
        } else {
            m_selected = position;
            ShowRecord();
            SetModified(true);
        }
    }
    m_bMoving = false;
    return 0;
}

void CICLevelPage::NewLevel()
{
    if (!CommitName())
        return;
    if (CICLevelRecord* record = m_copy.NewLevelFrom(m_selected)) {
        record->SetFactoryLevel(-1);
        // The new level takes the selected place: the one applied keeps being applied.
        if (m_applied >= m_selected)
            ++m_applied;
    }
    ::SendDlgItemMessageA(Handle(), IDC_LEVEL_SLIDER, TBM_SETRANGE, TRUE, MAKELPARAM(0, m_copy.SliderCount() - 1));
    ::SendDlgItemMessageA(Handle(), IDC_LEVEL_SLIDER, TBM_SETPOS, TRUE, m_selected);
    ShowRecord();
    SetModified(true);
}

void CICLevelPage::DeleteLevel()
{
    if (m_copy.SliderCount() < 2) {
        UpdateButtons();
        return;
    }
    const CICLevelRecord* record = Record();
    if (record && record->IsOriginal()) {
        Ask(IDS_LEVEL_ORIGINAL_UNDELETABLE, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (Ask(IDS_LEVEL_DELETE_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES || !m_copy.DeleteLevel(m_selected))
        return;
    if (m_applied > m_selected)
        --m_applied;
    const int last = m_copy.SliderCount() - 1;
    if (m_selected > last)
        m_selected = last;
    if (m_applied > last)
        m_applied = last;
    ::SendDlgItemMessageA(Handle(), IDC_LEVEL_SLIDER, TBM_SETRANGE, TRUE, MAKELPARAM(0, last));
    ::SendDlgItemMessageA(Handle(), IDC_LEVEL_SLIDER, TBM_SETPOS, TRUE, m_selected);
    ShowRecord();
    SetModified(true);
}

void CICLevelPage::OrderLevels()
{
    if (!CommitName())
        return;
    COrderLevels dialog(m_copy, m_selected, m_applied);
    if (!dialog.Run(SheetWindow()))
        return;
    m_copy.MarkDirty();
    m_selected = dialog.Selected();
    m_applied = dialog.Applied();
    ::SendDlgItemMessageA(Handle(), IDC_LEVEL_SLIDER, TBM_SETPOS, TRUE, m_selected);
    ShowRecord();
    SetModified(true);
}

void CICLevelPage::SetAll(SetAllTo choice)
{
    if (!CommitName())
        return;
    if (CICLevelRecord* record = Record())
        record->SetAll(choice);
    ShowRecord();
    SetModified(true);
}

void CICLevelPage::RestoreFactory()
{
    if (!CommitName())
        return;
    if (CICLevelRecord* record = Record())
        record->RestoreFactoryDefaults();
    ShowRecord();
    SetModified(true);
}

bool CICLevelPage::OnKillActive()
{
    return CommitName();
}

bool CICLevelPage::OnApply()
{
    if (!CommitName())
        return false;
    if (m_copy.IsModified()) {
        m_levels.CopyFrom(m_copy);
        m_levels.SaveAll();
    }
    if (IsModified()) {
        m_applied = m_selected;
        ApplyChosenLevel(m_levels, m_selected, Handle());
    }
    return true;
}
