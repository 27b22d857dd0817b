// The Warnings page (dialog 251): for which switches the add-on warns when a page would
// need them on. Its boxes own the fifteen low bits of "Warnings"; "WarnBlock" fixes some.
#pragma once

#include "options/ic_mask_page.h"

class CICWarningsPage : public CICMaskPage {
public:
    explicit CICWarningsPage(CPropSheetSite& sheet);

private:
    DWORD ReadStored() const override;
    void Store(DWORD value) override;
};
