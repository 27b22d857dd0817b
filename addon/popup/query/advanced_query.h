// The advanced form of the popup query (pane 225 of dialog 224): besides the basic form's
// choices it shows destination and source, lets the user edit the source before putting
// it on a list, and works the popup's frame (normal window, onto the screen).
#pragma once

#include "foundation/sp_dialog_base.h"
#include "popup/query/source_field.h"

#include <string>

class QueryPaneOwner;

class CAdvancedQuery : public winlib::MessageMapped<CAdvancedQuery, CSPDialogBase> {
public:
    explicit CAdvancedQuery(QueryPaneOwner& parent);

    static const winlib::MessageTable<CAdvancedQuery>& MessageMap();

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    void SendToPopupFrame(UINT command);

    QueryPaneOwner& m_parent;
    std::string m_strTarget; // empty: the origin cannot be parsed
    CSourceField m_source;
};
