// The "Internet Explorer_Server" window of a page: draws each element as a labelled
// box, turns real mouse input into DOM events (mousedown with the element active,
// click, mouseover) and follows clicked links.
#pragma once

#include "winlib/com_ptr.h"

#include <windows.h>

namespace browser {

class CWebBrowser;
class CElement;

class CPageView {
public:
    static const char* const kClassName;
    static HWND Create(HWND parent, const RECT& box, CWebBrowser* browser);
    // The screen rectangle of an element of this view's page or of a frame in it.
    static bool FindElement(HWND view, const char* id, RECT& screenBox);

private:
    explicit CPageView(CWebBrowser* browser);
    ~CPageView();
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HWND hwnd);
    void Mouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void FollowLink(CElement& anchor);

    CWebBrowser* m_browser; // outlives the view: the browser destroys it when it shuts down
    winlib::ComPtr<CElement> m_pressed;
    winlib::ComPtr<CElement> m_hover;
};

} // namespace browser
