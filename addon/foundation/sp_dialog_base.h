// The base of every dialog and property page of the add-on: the add-on's icon, closing
// from the caption or the system menu always means Cancel, balloon tooltips on the
// controls with texts from the string table, and one answer to a request for help (the
// notice that tells the user to let the mouse linger over a control).
//
// A derived dialog puts its own map in front of this one:
//
//   class CMyDialog : public winlib::MessageMapped<CMyDialog, CSPDialogBase> {
//   public:
//       CMyDialog() : MessageMapped(IDD_MY_DIALOG) {}
//       static const winlib::MessageTable<CMyDialog>& MessageMap();
//   };
//
// and calls SetDialogIcon, CreateToolTips and AddToolTip from its WM_INITDIALOG.
#pragma once

#include "winlib/dialog.h"

#include <windows.h>

#include <string>

class CSPDialogBase : public winlib::DialogImpl<CSPDialogBase> {
public:
    explicit CSPDialogBase(UINT resourceId) noexcept;

    static const winlib::MessageTable<CSPDialogBase>& MessageMap();

    UINT ResourceId() const noexcept { return m_nResourceId; }
    // The dialog's tooltip control; null until CreateToolTips has made one, and after
    // the dialog's WM_DESTROY.
    HWND ToolTipWindow() const noexcept { return m_hWndToolTip; }

    // Big and small icon of the dialog: the add-on's.
    void SetDialogIcon() noexcept;
    // Over the visible window that owns the dialog, where the user looks, rather than in
    // the middle of the screen; left where it is without such an owner.
    void CenterOverOwner() noexcept;
    // Makes the tooltip control. Its tips are at most two thirds as wide as the dialog, or
    // as its parent for a pane embedded in another dialog (fromParent). When the control
    // cannot be made the dialog simply has no tooltips.
    void CreateToolTips(bool fromParent) noexcept;
    // The tooltip of one control is string stringId; false when there is no tooltip
    // control or it refuses the tool.
    bool AddToolTip(int controlId, UINT stringId) noexcept;
    // The control's text; with trim, blanks (not tabs) at either end are dropped. "" for a
    // missing control.
    std::string GetItemText(int controlId, bool trim) const;

protected:
    LRESULT OnSysCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnDestroy(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnHelp(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnDialogHelp(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

private:
    UINT m_nResourceId;
    HWND m_hWndToolTip = nullptr;
};

// Blanks, and only blanks, removed from both ends.
std::string TrimBlanks(const std::string& text);
