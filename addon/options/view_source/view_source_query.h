// The question before "View source for all frames": what to view, with which program, and
// whether to ask again. On Ok the choices are stored; a new program is taken only once it
// has been seen to start.
#pragma once

#include "foundation/sp_dialog_base.h"
#include "options/view_source/view_source_choices.h"

#include <windows.h>

class CViewSourceQuery : public winlib::MessageMapped<CViewSourceQuery, CSPDialogBase> {
public:
    CViewSourceQuery();

    static const winlib::MessageTable<CViewSourceQuery>& MessageMap();

    // What the user chose; meaningful once the dialog ended with IDOK.
    const ViewSourceChoices& Choices() const noexcept { return m_choices; }

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    void Browse();
    void Accept();

    ViewSourceChoices m_choices;
};
