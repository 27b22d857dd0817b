// The subclass of a pop-up menu window created while the install-time placement works a
// hidden browser's menus: the menus open and close without ever drawing.
#pragma once

#include "winlib/window_subclass.h"

class CMenuSubclass : public winlib::SubclassImpl<CMenuSubclass> {
public:
    // Attaches a subclass that goes with the menu window.
    static void Attach(HWND menuWindow);

    static const winlib::MessageTable<CMenuSubclass>& MessageMap();

private:
    LRESULT OnPaint(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnEraseBackground(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
};
