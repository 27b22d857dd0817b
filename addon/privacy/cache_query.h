// The toolbar's "Clear cache": the question what to clear, then the cleanup with what it
// freed shown.
#pragma once

#include "foundation/sp_dialog_base.h"

#include <windows.h>
#include <urlmon.h>

class CCacheQuery : public winlib::MessageMapped<CCacheQuery, CSPDialogBase> {
public:
    CCacheQuery();

    static const winlib::MessageTable<CCacheQuery>& MessageMap();

    // The items checked when the dialog ended with Yes.
    DWORD CheckedBits() const noexcept { return m_dwChecked; }

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    DWORD m_dwChecked = 0;
};

// Asks, owned by the window, and on Yes clears the checked items and says what went.
void RunManualCleanup(HWND owner, IInternetSecurityManager* zones);
