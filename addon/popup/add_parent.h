// The add-site dialog (dialog 230): puts a page's site on the allow list or the block
// list, in a basic form (one click for the proposed site) or an advanced one (the address
// edited first). The result is 6 when an entry was added, else 2.
#pragma once

#include "foundation/sp_dialog_base.h"
#include "popup/pane_pair.h"

#include <memory>
#include <string>

class CBasicAdd;
class CAdvancedAdd;

class CAddParent : public winlib::MessageMapped<CAddParent, CSPDialogBase> {
public:
    // blockList: false for the allow list, true for the block list.
    CAddParent(std::string address, bool showAdvanced, bool blockList);
    ~CAddParent() override;

    static const winlib::MessageTable<CAddParent>& MessageMap();

    const std::string& Address() const noexcept { return m_strAddress; }
    DWORD Category() const noexcept;
    // The tooltip of the panes' "Type:" field, which explains the category.
    UINT TypeTip() const noexcept;
    bool BlockList() const noexcept { return m_bBlockList; }

    // From the panes.
    void SwitchPane(bool advanced) { m_panes.Switch(advanced); }
    // The duplicate checks, then the entry on the chosen list and every copy told; the
    // dialog ends with 6. False, the dialog staying open, when the entry was refused.
    bool Commit(HWND pane, const std::string& text);
    void Cancel() { EndDialog(IDCANCEL); }

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    std::string m_strAddress;
    bool m_bShowAdvanced;
    bool m_bBlockList;
    std::unique_ptr<CBasicAdd> m_basic;
    std::unique_ptr<CAdvancedAdd> m_advanced;
    CPanePair m_panes;
};
