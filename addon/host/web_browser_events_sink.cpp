/*
 * Routes both of the older browser's new-window events through one dispatch table to one method,
 * which hands the address and the cancel flag to the handler by way of the link.
 */
#include "host/web_browser_events_sink.h"

#include "winlib/disp_args.h"

#include <exdisp.h>
#include <exdispid.h>

const IID& CWebBrowserEventsSink::SinkIid()
{
    return DIID_DWebBrowserEvents;
}

const winlib::DispatchTable<CWebBrowserEventsSink>& CWebBrowserEventsSink::DispatchMap()
{
    using Sink = CWebBrowserEventsSink;
    static const winlib::DispatchEntry<Sink> entries[] = {
        {DISPID_NEWWINDOW, &Sink::OnNewWindow},
        {DISPID_FRAMENEWWINDOW, &Sink::OnNewWindow},
    };
    static const auto table = winlib::MakeDispatchTable(entries);
    return table;
}

void CWebBrowserEventsSink::OnNewWindow(const DISPPARAMS& params)
{
    const winlib::DispArgs args(params);
    m_link.Pass([&](BrowserEventHandler& handler) {
        // Index 0 is the URL and 5 is Processed, counted in the order of the event's signature.
        handler.OnNewWindow(winlib::Bstr::BstrToAddress(args.BstrAt(0)), args.BoolRefAt(5));
    });
}
