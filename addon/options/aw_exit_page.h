// The Exit page (dialog 253): what the closing of the last browser window clears, and
// whether the user is asked first, with how long the question waits.
#pragma once

#include "options/sp_prop_page.h"

#include <optional>

class CAWExitPage : public winlib::MessageMapped<CAWExitPage, CSPPropPage> {
public:
    // The exit question's countdown the page accepts, in seconds.
    static constexpr DWORD kShortestWait = 5;
    static constexpr DWORD kLongestWait = 30;

    explicit CAWExitPage(CPropSheetSite& sheet);

    static const winlib::MessageTable<CAWExitPage>& MessageMap();

    bool OnKillActive() override;
    bool OnApply() override;

private:
    void OnInitPage() override;
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    void UpdateEnabling();
    // The wait when "Ask me" is chosen (checked, the user told when it is out of range);
    // nothing stored when not asking, so any text passes then.
    bool WaitAcceptable(std::optional<DWORD>& wait);
};
