// The popup query (dialog 224): asks the user whether the popup underneath may stay. Its
// two panes are the basic and the advanced form of the question. The answer is 6 (the
// popup stays) or 7 (it is closed); 2, when the add-on was switched off meanwhile, lets it
// stay too. The dialog answers by itself when the origin is, or comes to be, on a list.
#pragma once

#include "foundation/sp_dialog_base.h"
#include "popup/query/pane_pair.h"
#include "popup/query/query_panes.h"

#include <memory>
#include <string>

class CBasicQuery;
class CAdvancedQuery;

class CQueryParent : public winlib::MessageMapped<CQueryParent, CSPDialogBase>, private QueryPaneOwner {
public:
    CQueryParent(std::string destination, std::string origin, DWORD category, bool showAdvanced);
    ~CQueryParent() override;

    static const winlib::MessageTable<CQueryParent>& MessageMap();

    const std::string& Destination() const noexcept override { return m_strDestination; }
    const std::string& Origin() const noexcept override { return m_strOrigin; }
    DWORD Category() const noexcept override { return m_nCategory; }
    HWND PopupFrame() const noexcept override;

private:
    // From the panes.
    HWND DialogWindow() const noexcept override { return Handle(); }
    void SwitchPane(bool advanced) override { m_panes.Switch(advanced); }
    void Answer(INT_PTR answer) override { EndDialog(answer); }

    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    // Posts Yes when the origin is on the allow list for the category, No when it is on
    // the block list.
    void AnswerFromLists();

    std::string m_strDestination;
    std::string m_strOrigin;
    DWORD m_nCategory;
    bool m_bShowAdvanced;
    std::unique_ptr<CBasicQuery> m_basic;
    std::unique_ptr<CAdvancedQuery> m_advanced;
    CPanePair m_panes;
};
