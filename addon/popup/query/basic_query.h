// The basic form of the popup query (pane 223 of dialog 224): Yes, No, and one click to
// put the origin's site on the allow or the block list.
#pragma once

#include "foundation/sp_dialog_base.h"

#include <string>

class QueryPaneOwner;

class CBasicQuery : public winlib::MessageMapped<CBasicQuery, CSPDialogBase> {
public:
    explicit CBasicQuery(QueryPaneOwner& parent);

    static const winlib::MessageTable<CBasicQuery>& MessageMap();

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    QueryPaneOwner& m_parent;
    std::string m_strTarget; // empty: the origin cannot be parsed
};
