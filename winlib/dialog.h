// Dialogs with message maps, from a template in the module's resources or in memory:
//
//   class CAskDialog : public winlib::DialogImpl<CAskDialog> {
//   public:
//       CAskDialog() : DialogImpl(IDD_ASK) {}
//       static const winlib::MessageTable<CAskDialog>& MessageMap();   // WM_INITDIALOG, WM_COMMAND...
//   };
//   INT_PTR answer = CAskDialog().DoModal(owner);
//
// The dialog procedure stores the object in DWLP_USER at WM_INITDIALOG; the few messages
// before it (WM_SETFONT) get the dialog manager's processing only. Handlers of WM_INITDIALOG
// receive the caller's parameter in lParam. A handled message answers through
// DWLP_MSGRESULT, or directly for the messages whose answer is the dialog procedure's return
// value (WM_INITDIALOG, WM_CTLCOLOR..., WM_COMPAREITEM, ...); an unhandled one goes to the
// dialog manager. A modal dialog ends with EndDialog, a modeless one with DestroyWindow; a
// modeless dialog handed to its window with ReleaseToWindow deletes itself afterwards.
// The same object can be a page of a property sheet instead (MakePropertyPage).
#pragma once

#include "winlib/module_instance.h"
#include "winlib/window_base.h"

#include <windows.h>
#include <prsht.h>

namespace winlib {

class Dialog : public WindowBase {
public:
    ~Dialog() override;

    // Runs the dialog modally: EndDialog's result, or -1 when it cannot be created (also
    // while the object has a dialog open already).
    INT_PTR DoModal(HWND parent, LPARAM param = 0) noexcept;
    // Creates the dialog modeless: its window, or null.
    HWND Create(HWND parent, LPARAM param = 0) noexcept;

    bool EndDialog(INT_PTR result) noexcept;
    bool DestroyWindow() noexcept;

    // The description of a property sheet page run by this object: template, procedure and
    // the object itself; the caller adds titles, icons and further flags. `param` reaches the
    // WM_INITDIALOG handler. The sheet creates and destroys the page's window; the object must
    // outlive the sheet.
    PROPSHEETPAGEA MakePropertyPage(LPARAM param = 0) noexcept;

    // Registers a window class for templates that name one: the dialog manager's own class
    // (its procedure and extra bytes) under another name, with its own icon.
    static ATOM RegisterDialogClass(const char* className, HICON icon = nullptr,
                                    HINSTANCE instance = ModuleInstance()) noexcept;

protected:
    explicit Dialog(UINT templateId, HINSTANCE instance = ModuleInstance()) noexcept;
    // The template must outlive every DoModal or Create.
    explicit Dialog(const DLGTEMPLATE* memoryTemplate, HINSTANCE instance = ModuleInstance()) noexcept;

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleDialogMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    void ForgetWindow() noexcept override;

    HINSTANCE m_hInstance;
    UINT m_nTemplateId = 0;
    const DLGTEMPLATE* m_pTemplate = nullptr;
    LPARAM m_lInitParam = 0;
};

// Derived provides its MessageMap().
template <typename Derived, typename Base = Dialog>
class DialogImpl : public MessageMapped<Derived, Base> {
protected:
    using MessageMapped<Derived, Base>::MessageMapped;
};

} // namespace winlib
