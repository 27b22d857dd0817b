#include "options/ic_warnings_page.h"

#include "foundation/notify.h"
#include "foundation/settings.h"
#include "foundation/toolbar_buttons.h"
#include "levels/switch_state.h"
#include "resources/resource.h"

namespace {

// The bits of "Warnings" this page owns; the higher ones belong to others.
constexpr DWORD kWarningBits = 0x7FFF;
// The switch's bit in "Warnings", found by its bit in "Buttons"; 0 for no switch's.
DWORD WarnBitOfButtonBit(DWORD buttonBit) noexcept
{
    for (const SwitchInfo& info : kSwitches)
        if (info.switchBit == buttonBit)
            return info.warnBit;
    return 0;
}

// One box per setting button but image animation, which has no warning; the switch's
// bit in "Buttons" finds its warn-me bit.
std::vector<CICMaskPage::Box> WarningBoxes()
{
    std::vector<CICMaskPage::Box> boxes;
    for (const ToolbarButton& button : SettingButtons()) {
        if (button.switchIndex == static_cast<int>(Switch::ImageAnimation))
            continue;
        boxes.push_back({button.command, WarnBitOfButtonBit(button.bit), ButtonImage(button, kStateOn)});
    }
    return boxes;
}

const CICMaskPage::Layout kLayout{IDD_OPTIONS_WARNINGS, IDI_PAGE_WARNINGS, 3000, IDS_WARNING_TEXT_BASE,
                                  IDC_WARNINGS_SELECT_ALL, IDC_WARNINGS_SELECT_NONE};

} // namespace

CICWarningsPage::CICWarningsPage(CPropSheetSite& sheet)
    : CICMaskPage(sheet, kLayout, WarningBoxes(),
                  CMaskChoice(kWarningBits, ReadRestrictionMask(setting::WarnBlock), ReadSetting(setting::Warnings)))
{
}

DWORD CICWarningsPage::ReadStored() const
{
    return ReadSetting(setting::Warnings);
}

void CICWarningsPage::Store(DWORD value)
{
    WriteSetting(setting::Warnings, value);
    NotifyAllToolbars(kNotifyWarningsMaskChanged);
}
