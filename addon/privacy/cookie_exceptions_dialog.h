// The cookie delete exceptions (dialog 262): the sites on the exception list, the sites
// that have cookies now, and the two rules of CookieExceptions. It edits a copy of the
// list, which replaces the list's section only on OK; Cancel leaves everything as it was.
// Opened from the cookie manager, the exit query, the cache query and the Exit page.
#pragma once

#include "foundation/sp_dialog_base.h"
#include "popup/lists/site_list.h"

#include <optional>
#include <string>

class CCookieExceptionsDialog : public winlib::MessageMapped<CCookieExceptionsDialog, CSPDialogBase> {
public:
    CCookieExceptionsDialog();

    static const winlib::MessageTable<CCookieExceptionsDialog>& MessageMap();

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    HWND Item(int id) const noexcept { return ::GetDlgItem(Handle(), id); }
    void FillExceptions();
    void FillCurrentSites();
    void UpdateButtons();
    // Asks for an entry in dialog 263; the accepted text, or none.
    std::optional<std::string> AskEntry(const std::string& initial);
    void NewEntry();
    void EditEntry();
    void DeleteEntries();
    void AddCurrentSites();
    void Commit();

    CSiteList m_copy;
    bool m_bModified = false;
};
