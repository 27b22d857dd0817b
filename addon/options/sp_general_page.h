// The Popups page (dialog 102): which zones' popups are always allowed, which ads and
// script dialogs are closed, the block list for "suspect" popups, the override keys, popup
// navigation and the wait before an invisible popup is closed.
#pragma once

#include "options/sp_prop_page.h"

#include <optional>

class CSPGeneralPage : public winlib::MessageMapped<CSPGeneralPage, CSPPropPage> {
public:
    static constexpr DWORD kMaxWaitMs = 25000;

    explicit CSPGeneralPage(CPropSheetSite& sheet);

    static const winlib::MessageTable<CSPGeneralPage>& MessageMap();

    bool OnKillActive() override;
    bool OnApply() override;

private:
    void OnInitPage() override;
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    // The wait in the field, or nothing after telling the user what it must be.
    std::optional<DWORD> CheckedWait();

    DWORD m_waitMs = 0;
    int m_navigation = -1; // radio index of "AllowPopupNavigation" as read; -1 for another value
};
