// What the two panes of the popup query share: the dialog that holds them, as far as
// they need it, and the site buttons 245 and 246.
#pragma once

#include <windows.h>

#include <string>

// The popup query dialog, as its panes see it.
class QueryPaneOwner {
public:
    virtual const std::string& Destination() const noexcept = 0;
    virtual const std::string& Origin() const noexcept = 0;
    virtual DWORD Category() const noexcept = 0;
    // The popup's frame: the dialog's owner (else its parent).
    virtual HWND PopupFrame() const noexcept = 0;
    virtual HWND DialogWindow() const noexcept = 0;
    virtual void SwitchPane(bool advanced) = 0;
    // Ends the dialog with the answer.
    virtual void Answer(INT_PTR answer) = 0;

protected:
    ~QueryPaneOwner() = default;
};

// Labels the two site buttons with the target, or with "Unparsable URL" and disabled when
// there is none.
void LabelSiteButtons(HWND pane, const std::string& target);
// Puts the target on the allow list (allow) or the block list under the query's category,
// tells every copy of the add-on, and answers the query: 6 for allow, 7 for block.
void PutTargetOnList(QueryPaneOwner& parent, const std::string& target, bool allow);
