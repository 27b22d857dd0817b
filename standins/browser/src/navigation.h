// One navigation of a browser object (top level or frame), carried out in steps
// posted to the window's thread so that the message loop, the add-on's timers and
// hooks run between them, as with a real download:
//
//   top level: BeforeNavigate2 | old page beforeunload, unload; DownloadBegin |
//              NavigateComplete2, TitleChange, frames (BeforeNavigate2,
//              NavigateComplete2, load, DocumentComplete each) | page load;
//              DownloadComplete; DocumentComplete
//   a frame alone: BeforeNavigate2 | old page unload; DownloadBegin |
//              NavigateComplete2, its frames, load, DownloadComplete, DocumentComplete
#pragma once

#include "activity.h"

#include "winlib/com_ptr.h"

#include <string>

namespace browser {

class CWebBrowser;

class CNavigation {
public:
    CNavigation(CWebBrowser* browser, std::string url, bool refresh);

    CWebBrowser* Browser() const noexcept { return m_browser.get(); }
    const std::string& Url() const noexcept { return m_url; }
    // Runs the next step; returns the delay before the step after it, or -1 when done.
    int RunStep();

    // Loads a frame's page at once (inside its parent's navigation).
    static void LoadFrame(CWebBrowser& frame, const std::string& url);
    // Creates the frames of a freshly loaded document and loads their pages.
    static void LoadFrames(CWebBrowser& browser);
    // The page of a browser goes: beforeunload (when asked), then unload in its frames
    // (innermost first) and in the page itself.
    static void UnloadPage(CWebBrowser& browser, bool beforeUnload);

private:
    void Unload();
    void Arrive();
    void Complete();

    winlib::ComPtr<CWebBrowser> m_browser;
    std::string m_url;
    bool m_refresh;
    int m_step = 0;
    CActivityToken m_token;
};

} // namespace browser
