// The basic form of the add-site dialog (pane 229 of dialog 230): one button puts the
// proposed site (the domain of the address, else its host) on the list.
#pragma once

#include "foundation/sp_dialog_base.h"

#include <string>

class AddPaneOwner;

class CBasicAdd : public winlib::MessageMapped<CBasicAdd, CSPDialogBase> {
public:
    explicit CBasicAdd(AddPaneOwner& parent);

    static const winlib::MessageTable<CBasicAdd>& MessageMap();

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    AddPaneOwner& m_parent;
    std::string m_strTarget; // empty: the address cannot be parsed
};
