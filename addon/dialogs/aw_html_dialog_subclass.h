// The subclass of every HTML dialog frame a browser thread creates. The first title the
// frame gets tells what it is: the Find dialog is left alone for good, the script error
// dialog is judged when it is about to be shown, and any other is an HTML dialog a page
// opened, judged at once.
#pragma once

#include "winlib/window_subclass.h"

#include <windows.h>

class CAWHTMLDialogSubclass : public winlib::SubclassImpl<CAWHTMLDialogSubclass> {
public:
    static constexpr char kFrameClass[] = "Internet Explorer_TridentDlgFrame";

    static void AttachTo(HWND frame);
    static const winlib::MessageTable<CAWHTMLDialogSubclass>& MessageMap();

private:
    CAWHTMLDialogSubclass() = default;

    LRESULT OnSetText(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnShowWindow(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnPositionChanging(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    void CloseFrame();

    bool m_bFirstTitle = true;
    bool m_bScriptError = false;
    bool m_bClosing = false;
};
