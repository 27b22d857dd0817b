// The toolbar's tooltip texts, taken at the moment a tooltip is shown.
#include "host/toolbar.h"

#include "foundation/dialog_url.h"
#include "foundation/format_text.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "host/status_tip_subclass.h"
#include "host/stored_levels.h"
#include "host/switch_reader.h"
#include "host/toolbar_owner.h"
#include "levels/process_levels.h"
#include "resources/resource.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// What the slider's tooltip says past the last level, or when there are no levels.
constexpr char kUnknownLevel[] = "Unknown level";
// Tooltips of the page status and the slider carry more to read.
constexpr int kLongTipMs = 30000;

std::string LevelNameAt(const CStoredLevels& levels, int position)
{
    // An empty name stands for a position without a level.
    const std::string name = levels.NameAt(position);
    return name.empty() ? std::string(kUnknownLevel) : name;
}

} // namespace

LRESULT CAdwardenToolBar::OnWmNotify(LPARAM lParam, bool& handled)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header) {
        handled = false;
        return 0;
    }
    switch (header->code) {
    case TTN_GETDISPINFOA: {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        const UINT_PTR id = header->idFrom;
        m_strTipText = TipText(id, header->hwndFrom);
        const bool longTip = id == kPageStatusCommand || id == reinterpret_cast<UINT_PTR>(m_hWndSlider);
        ::SendMessageA(header->hwndFrom, TTM_SETDELAYTIME, TTDT_AUTOPOP, longTip ? kLongTipMs : -1);
        // The page status leaves room for its pictures; the control sizes the tip with it.
        RECT margins = id == kPageStatusCommand ? CStatusTipSubclass::StatusMargins() : RECT{};
        ::SendMessageA(header->hwndFrom, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margins));
        info->lpszText = m_strTipText.data();
        info->hinst = nullptr;
        return 0;
    }
    case TTN_SHOW:
        if (header->hwndFrom == reinterpret_cast<HWND>(::SendMessageA(m_hWndSlider, TBM_GETTOOLTIPS, 0, 0)))
            return PositionSliderTip(header->hwndFrom) ? TRUE : FALSE;
        handled = false;
        return 0;
    default:
        handled = false;
        return 0;
    }
}

std::string CAdwardenToolBar::TipText(UINT_PTR id, HWND) const
{
    if (id == reinterpret_cast<UINT_PTR>(m_hWndSlider))
        return SliderHoverText();
    if (id == ID_MAIN_MENU_BUTTON)
        return MainMenuTip();
    if (id == kPageStatusCommand)
        return StatusText(m_owner->PageStatusNow());
    if (id == ID_CHEVRON_BUTTON)
        return LoadResourceString(IDS_TIP_CHEVRON);
    if (const ToolbarButton* button = FindToolbarButton(static_cast<UINT>(id))) {
        const DWORD state = button->switchIndex >= 0 ? ReadSwitch(static_cast<Switch>(button->switchIndex)) : 0;
        return LoadResourceString(ButtonTip(*button, state));
    }
    return std::string();
}

// The destination of the last popup, a suppressed dialog by its display name.
std::string CAdwardenToolBar::MainMenuTip() const
{
    if (!m_lastPopup)
        return LoadResourceString(IDS_TIP_MAIN_MENU);
    // A copy is handed to DialogUrlInfo, so the stored popup keeps its real address for reopening.
    std::string destination = m_lastPopup->destinationAddress;
    DialogUrlInfo(destination);
    return destination;
}

std::string CAdwardenToolBar::SliderDragText(int position) const
{
    const CStoredLevels levels = CStoredLevels::Read();
    const std::string name = LevelNameAt(levels, position);
    if (ReadSetting(setting::Disabled) && position != levels.CurrentSliderIndex())
        return FillPlaceholders(LoadResourceString(IDS_SLIDER_DISABLED), {name});
    return name;
}

std::string CAdwardenToolBar::SliderHoverText() const
{
    const CStoredLevels levels = CStoredLevels::Read();
    const int position = static_cast<int>(::SendMessageA(m_hWndSlider, TBM_GETPOS, 0, 0));
    std::string text = LevelNameAt(levels, position);
    bool modified = false;
    WithProcessLevels([&](CICLevelCollection& collection, CICLevelControl&) {
        const CICLevelRecord* record = collection.RecordAt(position);
        modified = record && record->DiffersFromFactory(MatchMode::Exact, PresentSettings().IsBrowser6OrLater());
    });
    if (modified)
        text += LoadResourceString(IDS_SLIDER_MODIFIED);
    std::vector<DWORD> states;
    for (int k = 0; k < kToolbarSwitchCount; ++k)
        states.push_back(ReadSwitch(static_cast<Switch>(k)));
    const std::vector<UINT> lines = SettingsDescription(states);
    if (!lines.empty())
        text += "\r\n";
    for (UINT id : lines)
        text += "\r\n" + LoadResourceString(id);
    return text;
}

// The dragging tooltip goes to the cursor, kept inside where it is now and off the right
// edge of the work area; size and z-order stay.
bool CAdwardenToolBar::PositionSliderTip(HWND tooltip) const
{
    RECT tip{};
    ::GetWindowRect(tooltip, &tip);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const LONG width = tip.right - tip.left;
    // With a tip from 100 to 180 and the cursor at 250, x becomes 180. If the work area ends at
    // 240, 180 + 80 passes it, and x moves back to 160.
    LONG x = std::clamp(cursor.x, tip.left, tip.right);
    const LONG y = std::clamp(cursor.y, tip.top, tip.bottom);
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    if (x + width > work.right)
        x = work.right - width;
    ::SetWindowPos(tooltip, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}
