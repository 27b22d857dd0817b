// "Edit trusted sites list": the sites of the browser's Trusted sites zone, which the user
// adds to (the page shown, or any address or pattern typed in) and removes from. The list
// belongs to the browser; every change goes through its security manager at once, and
// closing undoes nothing.
#pragma once

#include "foundation/sp_dialog_base.h"
#include "winlib/com_ptr.h"

#include <windows.h>
#include <urlmon.h>

#include <string>

class CAddToTrusted : public winlib::MessageMapped<CAddToTrusted, CSPDialogBase> {
public:
    // The entry field starts with initialText; zones may be null (nothing can be listed or
    // changed then, and the user is told so when trying).
    CAddToTrusted(std::string initialText, IInternetSecurityManager* zones);

    static const winlib::MessageTable<CAddToTrusted>& MessageMap();

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    // Lists the zone's sites again, selecting the wished index (or the last entry when
    // fewer remain); -1 selects nothing.
    void FillList(int wishedIndex);
    void AddEntry();
    void RemoveSelected();
    void ShowFailure(HRESULT hr) const;
    void UpdateButtons();

    std::string m_initialText;
    winlib::ComPtr<IInternetSecurityManager> m_zones;
    HWND m_hWndList = nullptr;
};
