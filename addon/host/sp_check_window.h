// The hidden window that keeps the band of a closing browser window alive while the
// page being closed still exists: the page may still show dialogs, which are judged by
// that band (FindToolbar finds this window when the toolbar is gone). When the page is
// gone (kNotifyPageGone) or the browser window is destroyed, the band's deferred
// teardown runs and the band is let go.
#pragma once

#include "foundation/names.h"
#include "winlib/com_ptr.h"
#include "winlib/window.h"

#include <windows.h>

#include <functional>

class CSPCheckWindow : public winlib::WindowImpl<CSPCheckWindow> {
public:
    static const char* ClassName() noexcept { return names::kCheckWindowClass; }
    static const winlib::MessageTable<CSPCheckWindow>& MessageMap();

    // Creates the check window inside the closing browser window, holding one reference
    // to the band until it runs the band's teardown; the object goes with its window.
    // False when it cannot be created.
    // decide answers the dialog decisions (code 25) with the band's judge; every other
    // question is answered 0.
    using Decide = std::function<LRESULT(WPARAM request)>;
    static bool CreateFor(IUnknown* band, std::function<void()> teardown, Decide decide, HWND browserWindow);

    ~CSPCheckWindow() override;

private:
    CSPCheckWindow(IUnknown* band, std::function<void()> teardown, Decide decide);

    LRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnDestroy(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    void LetGoOfBand();

    winlib::ComPtr<IUnknown> m_band;
    std::function<void()> m_teardown;
    Decide m_decide;
};
