// What the pages of a browser window are doing when one of them asks for a new window:
// the event being handled, the frame that handles a click or is still loading, and the
// frame whose focused element was clicked. Read through the page object model.
#pragma once

#include "popup/frame_trackers.h"
#include "winlib/bstr.h"

#include <exdisp.h>
#include <mshtml.h>

#include <string>

// The code (PageEventType) of the event the document's window is handling; 0 for none.
int CurrentEventType(IHTMLDocument2* document) noexcept;
// The document's readyState ("loading", "complete" ...); empty when unknown.
std::string DocumentReadyState(IHTMLDocument2* document);
// The document's address; empty when unknown.
winlib::NarrowAddress DocumentUrl(IHTMLDocument2* document);

// The event type of the page: the top-level document's current event, else (an old
// browser showing no HTML document inside a parent) "message", else the first current
// event among the old page's and then the current page's frames.
int DetermineEventType(IWebBrowser2* browser, bool oldBrowser, const CFrameTrackers& trackers);

struct SourceFrame {
    CFrameTracker* tracker = nullptr;
    int eventType = 0;
};
// The frame that handles a click, else the first frame still loading.
SourceFrame FindSourceFrame(const CFrameTrackers& trackers);

struct ClickAnalysis {
    CFrameTracker* frame = nullptr;  // the frame whose focused element may open a window
    int eventType = 0;               // the event type it leaves
    bool newWindowLink = false;      // a clicked link targets a new window
    bool forgetClickTarget = false;  // a page still loading has the focus on plain content
};
// Walks the current frames for a click that may open a window. browser is the window's
// top-level browser; eventType and newWindowLink are the values before the walk.
ClickAnalysis FindClickedFrame(const CFrameTrackers& trackers, IWebBrowser2* browser, int eventType,
                               bool newWindowLink);

// A link target names no existing frame of the window's pages, so following it opens a
// new window.
bool TargetOpensNewWindow(const CFrameTrackers& trackers, const std::string& target);
