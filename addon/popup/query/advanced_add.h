// The advanced form of the add-site dialog (pane 228 of dialog 230): the address can be
// edited (made a server or a domain) before it goes on the list.
#pragma once

#include "foundation/sp_dialog_base.h"
#include "popup/query/source_field.h"

class AddPaneOwner;

class CAdvancedAdd : public winlib::MessageMapped<CAdvancedAdd, CSPDialogBase> {
public:
    explicit CAdvancedAdd(AddPaneOwner& parent);

    static const winlib::MessageTable<CAdvancedAdd>& MessageMap();

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    AddPaneOwner& m_parent;
    CSourceField m_source;
};
