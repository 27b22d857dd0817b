// The hidden window that keeps the band of a closing browser window alive while the
// page being closed still exists: the page may still show dialogs, which are judged by
// that band (FindToolbar finds this window when the toolbar is gone). When the page is
// gone (NotifyMsg code 26) or the browser window is destroyed, the band's deferred
// teardown runs and the band is let go.
#pragma once

#include "foundation/names.h"
#include "winlib/window.h"

#include <windows.h>

class CAdwardenBand;

class CSPCheckWindow : public winlib::WindowImpl<CSPCheckWindow> {
public:
    static const char* ClassName() noexcept { return names::kCheckWindowClass; }
    static const winlib::MessageTable<CSPCheckWindow>& MessageMap();

    // Creates the check window inside the closing browser window, holding one reference
    // to the band; the object goes with its window. False when it cannot be created.
    static bool CreateFor(CAdwardenBand& band, HWND browserWindow);

    ~CSPCheckWindow() override;

private:
    explicit CSPCheckWindow(CAdwardenBand& band) noexcept;

    LRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnDestroy(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    void LetGoOfBand();

    CAdwardenBand* m_pBand; // one reference while not null
};
