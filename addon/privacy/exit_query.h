// The question asked when the last browser window closes: what to clear, with a countdown
// after which it answers "No" by itself.
#pragma once

#include "foundation/sp_dialog_base.h"

#include <windows.h>

#include <string>

class CExitQuery : public winlib::MessageMapped<CExitQuery, CSPDialogBase> {
public:
    // The countdown never runs shorter than this, whatever ExitWaitTime says.
    static constexpr DWORD kShortestWaitMs = 5000;
    static constexpr UINT_PTR kTimerId = 60909;
    static constexpr UINT kTickMs = 250;

    CExitQuery();

    static const winlib::MessageTable<CExitQuery>& MessageMap();

    // The items checked when the dialog ended with Yes or No.
    DWORD CheckedBits() const noexcept { return m_dwChecked; }

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnTimer(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    void StartCountdown();
    void Tick();
    void Answer(WORD button);

    DWORD m_dwWaitMs = kShortestWaitMs;
    DWORD m_dwStartTick = 0;
    std::string m_countdownFormat;
    DWORD m_dwChecked = 0;
};
