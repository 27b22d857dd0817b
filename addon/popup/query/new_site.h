// The small dialog in which a list editor asks for a new (or changed) page, server or
// domain (dialog 220). "Make server" and "Make domain" rewrite the text; "Restore" puts
// back what was there before the first rewrite. The editor's validator decides on OK: it
// shows its own messages, and the dialog ends (with 1) only when it accepts the text. While
// the administrator forbids changing the lists, OK says so and ends the dialog with 2.
#pragma once

#include "foundation/sp_dialog_base.h"
#include "resources/resource.h"

#include <functional>
#include <string>

class CNewSite : public winlib::MessageMapped<CNewSite, CSPDialogBase> {
public:
    // The validator gets the dialog (to own its messages) and the text.
    using Validator = std::function<bool(HWND dialog, const std::string& text)>;

    // An initial text means an entry is being edited: the dialog then says so in its
    // title unless the editor gives a title of its own.
    // dialogId: dialog 220, or another of the same controls (the cookie exceptions' 263).
    CNewSite(std::string initialText, std::string title, Validator validator, UINT dialogId = IDD_NEW_SITE);

    static const winlib::MessageTable<CNewSite>& MessageMap();

    // The accepted text, after the dialog ended with 1.
    const std::string& Text() const noexcept { return m_strText; }

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    void Rewrite(bool domain);
    void UpdateButtons();

    std::string m_strInitialText;
    std::string m_strTitle;
    Validator m_validator;
    std::string m_strText;
    std::string m_strSaved;
    bool m_bSaved = false;
};
