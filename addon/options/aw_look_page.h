// The Look and feel page (dialog 254): what the toolbar shows, the questions the add-on
// asks, how full-screen windows and setting changes are handled, and how many suppressed
// popups the log keeps.
#pragma once

#include "foundation/settings.h"
#include "options/sp_prop_page.h"

#include <optional>

class CAWLookPage : public winlib::MessageMapped<CAWLookPage, CSPPropPage> {
public:
    static constexpr DWORD kMaxLogCount = 500;

    explicit CAWLookPage(CPropSheetSite& sheet);

    static const winlib::MessageTable<CAWLookPage>& MessageMap();

    bool OnKillActive() override;
    bool OnApply() override;

private:
    void OnInitPage() override;
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    std::optional<DWORD> CheckedLogCount();
    // The index of the checked radio of first..last as the setting's value.
    void StoreRadio(const DwordSetting& setting, int first, int last);

    // The values as last read or stored, to tell what an apply changes.
    bool m_bShowSlider = false;
    bool m_bShowText = false;
    bool m_bShowOriginal = false;
    bool m_bAllowClicks = false;
    DWORD m_logCount = 0;
};
