// The small dialog in which the RAzade page asks for a new (or changed) publisher name
// (dialog 259). The page's validator decides on OK, as for the add-site dialog: the dialog
// ends with 1 only when it accepts the name.
#pragma once

#include "foundation/sp_dialog_base.h"

#include <functional>
#include <string>

class CNewPublisher : public winlib::MessageMapped<CNewPublisher, CSPDialogBase> {
public:
    using Validator = std::function<bool(HWND dialog, const std::string& name)>;

    CNewPublisher(std::string initialName, Validator validator);

    static const winlib::MessageTable<CNewPublisher>& MessageMap();

    // The accepted name, after the dialog ended with 1.
    const std::string& Name() const noexcept { return m_strName; }

private:
    LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    std::string m_strInitialName;
    Validator m_validator;
    std::string m_strName;
};
