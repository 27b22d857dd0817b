// The two pages that choose the toolbar's buttons: Setting buttons (dialog 108) and Action
// buttons (dialog 232). Each owns its own bits of "Buttons" and leaves the other's alone;
// "FeatureBlock" fixes some.
#pragma once

#include "options/ic_mask_page.h"

#include <vector>

struct ToolbarButton;

// The buttons of one page, stored in "Buttons".
class CICButtonsPage : public CICMaskPage {
protected:
    CICButtonsPage(CPropSheetSite& sheet, const Layout& layout, const std::vector<ToolbarButton>& buttons,
                   DWORD mask);

private:
    DWORD ReadStored() const override;
    void Store(DWORD value) override;
};

class CICSettingsPage : public CICButtonsPage {
public:
    explicit CICSettingsPage(CPropSheetSite& sheet);
};

class CICActionsPage : public CICButtonsPage {
public:
    explicit CICActionsPage(CPropSheetSite& sheet);
};
