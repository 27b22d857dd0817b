// Fires the browser events with the real DISPIDs and argument layouts (arguments in
// reverse order, Cancel and Processed by reference) and writes each one, with what
// the sinks answered, to the transcript.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <string>

namespace browser {

class CWebBrowser;

class CBrowserEvents {
public:
    // subject: the browser (top level or frame) the event is about. Returns Cancel.
    static bool BeforeNavigate2(CWebBrowser& subject, const std::string& url, long flags, const std::string& target);
    static void NavigateComplete2(CWebBrowser& subject, const std::string& url);
    static void DocumentComplete(CWebBrowser& subject, const std::string& url);
    static void DownloadBegin(CWebBrowser& top);
    static void DownloadComplete(CWebBrowser& top);
    static void TitleChange(CWebBrowser& top, const std::string& title);
    // Returns Cancel; *newBrowser receives what a sink put in ppDisp.
    static bool NewWindow2(CWebBrowser& top, IDispatch** newBrowser);
    // DWebBrowserEvents NewWindow (top level) or FrameNewWindow (from a frame); returns Processed.
    static bool NewWindow(CWebBrowser& top, bool fromFrame, const std::string& url, long flags,
                          const std::string& target);
    static void OnQuit(CWebBrowser& top);
    // Returns Cancel.
    static bool WindowClosing(CWebBrowser& top, bool childWindow);
    static void OnFullScreen(CWebBrowser& top, bool fullScreen);
    // OnVisible, OnMenuBar, OnStatusBar, OnToolBar, OnTheaterMode, OnAddressBar, WindowSetResizable.
    static void BoolEvent(CWebBrowser& top, DISPID dispid, const char* name, bool value);

private:
    static void Fire(CWebBrowser& subject, bool old, DISPID dispid, VARIANTARG* args, UINT count);
};

} // namespace browser
