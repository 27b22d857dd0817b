// The add-site dialog (dialog 230): puts a page's site on the allow list or the block
// list, in a basic form (one click for the proposed site) or an advanced one (the address
// edited first). The result is 6 when an entry was added, else 2.
#pragma once

#include "foundation/sp_dialog_base.h"
#include "popup/query/add_panes.h"
#include "popup/query/pane_pair.h"

#include <memory>
#include <string>

class CBasicAdd;
class CAdvancedAdd;

class CAddParent : public winlib::MessageMapped<CAddParent, CSPDialogBase>, private AddPaneOwner {
public:
    // blockList: false for the allow list, true for the block list.
    CAddParent(std::string address, bool showAdvanced, bool blockList);
    ~CAddParent() override;

    static const winlib::MessageTable<CAddParent>& MessageMap();

    const std::string& Address() const noexcept override { return m_strAddress; }
    DWORD Category() const noexcept override;
    UINT TypeTip() const noexcept override;
    bool BlockList() const noexcept override { return m_bBlockList; }

private:
    // From the panes.
    void SwitchPane(bool advanced) override { m_panes.Switch(advanced); }
    bool Commit(HWND pane, const std::string& text) override;
    void Cancel() override { EndDialog(IDCANCEL); }

    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    std::string m_strAddress;
    bool m_bShowAdvanced;
    bool m_bBlockList;
    std::unique_ptr<CBasicAdd> m_basic;
    std::unique_ptr<CAdvancedAdd> m_advanced;
    CPanePair m_panes;
};
