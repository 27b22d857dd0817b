#include "options/ic_button_pages.h"

#include "foundation/messages.h"
#include "foundation/notify.h"
#include "foundation/settings.h"
#include "foundation/toolbar_buttons.h"
#include "resources/resource.h"

namespace {

std::vector<CICMaskPage::Box> ButtonBoxes(const std::vector<ToolbarButton>& buttons)
{
    std::vector<CICMaskPage::Box> boxes;
    for (const ToolbarButton& button : buttons)
        boxes.push_back({button.command, button.bit, ButtonImage(button, kStateOn)});
    return boxes;
}

const CICMaskPage::Layout kSettingsLayout{IDD_OPTIONS_SETTING_BUTTONS, IDI_PAGE_SETTING_BUTTONS, 2000,
                                          IDS_BUTTON_TEXT_BASE, IDC_SETTING_BUTTONS_SELECT_ALL,
                                          IDC_BUTTONS_SELECT_NONE};
const CICMaskPage::Layout kActionsLayout{IDD_OPTIONS_ACTION_BUTTONS, IDI_PAGE_ACTION_BUTTONS, 2000,
                                         IDS_BUTTON_TEXT_BASE, IDC_ACTION_BUTTONS_SELECT_ALL,
                                         IDC_BUTTONS_SELECT_NONE};

} // namespace

CICButtonsPage::CICButtonsPage(CPropSheetSite& sheet, const Layout& layout,
                               const std::vector<ToolbarButton>& buttons, DWORD mask)
    : CICMaskPage(sheet, layout, ButtonBoxes(buttons),
                  CMaskChoice(mask, ReadRestrictionMask(setting::FeatureBlock), ReadSetting(setting::Buttons)))
{
}

DWORD CICButtonsPage::ReadStored() const
{
    return ReadSetting(setting::Buttons);
}

void CICButtonsPage::Store(DWORD value)
{
    WriteSetting(setting::Buttons, value);
    NotifyAllToolbars(kNotifyRebuildImages);
}

CICSettingsPage::CICSettingsPage(CPropSheetSite& sheet)
    : CICButtonsPage(sheet, kSettingsLayout, SettingButtons(), kSettingButtonsMask)
{
}

CICActionsPage::CICActionsPage(CPropSheetSite& sheet)
    : CICButtonsPage(sheet, kActionsLayout, ActionButtons(), kActionButtonsMask)
{
}
