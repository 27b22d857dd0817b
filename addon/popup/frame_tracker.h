// Follows one browser object of a page: the top-level browser or one of its frames. The
// band keeps one per browser object and asks it for the frame's current document.
#pragma once

#include "winlib/com_ptr.h"

#include <exdisp.h>
#include <mshtml.h>

class CFrameTracker {
public:
    explicit CFrameTracker(IWebBrowser2* browser);
    CFrameTracker(const CFrameTracker&) = delete;
    CFrameTracker& operator=(const CFrameTracker&) = delete;

    IWebBrowser2* Browser() const noexcept { return m_browser.get(); }
    // The browser object is the same COM object as `object`.
    bool IsBrowser(IUnknown* object) const noexcept;
    // The frame's current HTML document; null when it cannot be reached.
    winlib::ComPtr<IHTMLDocument2> Document() const noexcept;
    // The frame sits inside the page that `parent` shows: its container is that page's
    // document.
    bool IsNestedIn(const CFrameTracker& parent) const noexcept;

private:
    winlib::ComPtr<IWebBrowser2> m_browser;
    winlib::ComPtr<IDispatch> m_container; // the document holding the frame; null for the top level
};
