// The message dialog of the add-on: white, with the banner picture at the top, answer
// buttons and, in most of its uses, a choice not to be asked again. Used for the script
// click warning (dialog 247), the update-site prompts (dialogs 252 and 261) and the
// full-screen question (dialog 256) and the question before the publisher guard sends what it
// knows to the maker's web site (dialog 265).
#pragma once

#include "foundation/banner_look.h"
#include "foundation/sp_dialog_base.h"

#include <windows.h>

class CClickWarning : public winlib::MessageMapped<CClickWarning, CSPDialogBase> {
public:
    explicit CClickWarning(UINT dialogId);

    static const winlib::MessageTable<CClickWarning>& MessageMap();

    // After the dialog ended. Dialog 256: 2 when "Remember my answer" is not chosen, else
    // 1 for Yes and 0 for No or Cancel. Every other dialog: 1 when "Don't ask (warn) me
    // again" was checked, else 0.
    DWORD Result() const noexcept { return m_dwResult; }

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnEraseBackground(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnControlColor(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnDrawItem(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    DWORD m_dwResult = 0;
    CBannerLook m_look;
};

// The full-screen question: dialog 256 owned by the active window; stores the answer in
// AskFS and answers true when the user said Yes (the window is then taken out of full
// screen).
bool AskFullScreen();
