// The band's sink for DWebBrowserEvents2: the navigation, download, new-window, document,
// quit and window events of the browser window and all its frames. Empty entries are
// events the band knows and leaves alone.
#pragma once

#include "host/browser_event_handler.h"
#include "winlib/dispatch_sink.h"

class CWebBrowserEvents2Sink : public winlib::DispatchSink<CWebBrowserEvents2Sink> {
public:
    CWebBrowserEvents2Sink(IUnknown* owner, BrowserEventHandler* handler) noexcept : m_link(owner, handler) {}

    static const IID& SinkIid();
    static const winlib::DispatchTable<CWebBrowserEvents2Sink>& DispatchMap();

    // The band stops listening; events still queued by the source go nowhere.
    void Disconnect() noexcept { m_link.Cut(); }

private:
    void OnBeforeNavigate2(const DISPPARAMS& params);
    void OnNewWindow2(const DISPPARAMS& params);
    void OnNavigateComplete2(const DISPPARAMS& params);
    void OnDocumentComplete(const DISPPARAMS& params);
    void OnDownloadBegin(const DISPPARAMS& params);
    void OnDownloadComplete(const DISPPARAMS& params);
    void OnQuit(const DISPPARAMS& params);
    void OnWindowClosing(const DISPPARAMS& params);
    void OnFullScreen(const DISPPARAMS& params);

    BrowserEventLink m_link;
};
