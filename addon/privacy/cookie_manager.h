// The cookie manager (dialog 264): every persistent cookie, sortable by any column (the
// choice kept in CookieSort), with what the exit cleanup will do with it. From it the user
// deletes cookies, puts their sites on the exception list and edits that list. One for the
// user at a time: CookiesWindow names it while it is open, and a second request brings it
// to the front. Modeless and owned by the desktop; the object goes with its window.
#pragma once

#include "foundation/aw_resize_mixin.h"
#include "foundation/sp_dialog_base.h"
#include "privacy/cookie_record.h"
#include "winlib/com_ptr.h"

#include <windows.h>
#include <commctrl.h>
#include <urlmon.h>

#include <vector>

class CCookieManager : public winlib::MessageMapped<CCookieManager, CSPDialogBase>, private CAWResizeMixin {
public:
    // zones is asked for the trusted-site rule (may be nullptr: the rule is then left out).
    explicit CCookieManager(IInternetSecurityManager* zones);

    static const winlib::MessageTable<CCookieManager>& MessageMap();

    // The open window brought to the front, or a new one shown; null when none could be
    // made.
    static HWND Open(IInternetSecurityManager* zones);

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnSize(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnSizing(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnDestroyManager(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    HWND List() const noexcept;
    void AddColumns();
    void SizeColumns();
    // Reads the cookies again and shows them, selecting the row (clamped to the last).
    void Refill(int select);
    // Shows m_records in the stored order.
    void ShowRows(int select);
    void ShowSortMarker();
    void SortBy(int column);
    std::vector<int> SelectedRows() const;
    void SelectAll();
    void UpdateButtons();

    void DeleteSelected();
    void AddSelectedToExceptions();
    void EditExceptions();

    winlib::ComPtr<IInternetSecurityManager> m_zones;
    std::vector<CookieRecord> m_records; // in the rows' order
    bool m_bFilling = false;
};
