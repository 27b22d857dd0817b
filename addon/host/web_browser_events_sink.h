// The band's sink for the older DWebBrowserEvents: only NewWindow and FrameNewWindow,
// which carry the destination address that the new-window decision needs.
#pragma once

#include "host/browser_event_handler.h"
#include "winlib/dispatch_sink.h"

class CWebBrowserEventsSink : public winlib::DispatchSink<CWebBrowserEventsSink> {
public:
    CWebBrowserEventsSink(IUnknown* owner, BrowserEventHandler* handler) noexcept : m_link(owner, handler) {}

    static const IID& SinkIid();
    static const winlib::DispatchTable<CWebBrowserEventsSink>& DispatchMap();

    void Disconnect() noexcept { m_link.Cut(); }

private:
    // NewWindow and FrameNewWindow alike: (URL, Flags, TargetFrameName, PostData, Headers,
    // Processed).
    void OnNewWindow(const DISPPARAMS& params);

    BrowserEventLink m_link;
};
