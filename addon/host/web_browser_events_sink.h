// The band's sink for the older DWebBrowserEvents: only NewWindow and FrameNewWindow,
// which carry the destination address that the new-window decision needs.
#pragma once

#include "winlib/dispatch_sink.h"

class CAdwardenBand;

class CWebBrowserEventsSink : public winlib::DispatchSink<CWebBrowserEventsSink> {
public:
    explicit CWebBrowserEventsSink(CAdwardenBand* band) noexcept : m_band(band) {}

    static const IID& SinkIid();
    static const winlib::DispatchTable<CWebBrowserEventsSink>& DispatchMap();

    void Disconnect() noexcept { m_band = nullptr; }

private:
    // NewWindow and FrameNewWindow alike: (URL, Flags, TargetFrameName, PostData, Headers,
    // Processed).
    void OnNewWindow(const DISPPARAMS& params);

    CAdwardenBand* m_band;
};
