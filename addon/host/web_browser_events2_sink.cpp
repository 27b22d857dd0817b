/*
 * Turns the browser's late-bound events into typed calls on a BrowserEventHandler. The dispatch
 * table leads from an event's id to a member, which unpacks the arguments it needs and forwards
 * them through m_link. Everything goes through that link, so cutting it in Disconnect silences all
 * events at one point. Argument positions follow the documented parameter order, although
 * DISPPARAMS itself stores arguments last to first.
 */
#include "host/web_browser_events2_sink.h"

#include "winlib/disp_args.h"

#include <exdisp.h>
#include <exdispid.h>

// The ids in DispatchMap have their meaning within this interface, so the two must change
// together.
const IID& CWebBrowserEvents2Sink::SinkIid()
{
    return DIID_DWebBrowserEvents2;
}

const winlib::DispatchTable<CWebBrowserEvents2Sink>& CWebBrowserEvents2Sink::DispatchMap()
{
    using Sink = CWebBrowserEvents2Sink;
    // A new event needs its id here and a member taking DISPPARAMS. A null member marks an event
    // as known but without action.
    static const winlib::DispatchEntry<Sink> entries[] = {
        {DISPID_BEFORENAVIGATE2, &Sink::OnBeforeNavigate2},
        {DISPID_NEWWINDOW2, &Sink::OnNewWindow2},
        {DISPID_NAVIGATECOMPLETE2, &Sink::OnNavigateComplete2},
        {DISPID_DOCUMENTCOMPLETE, &Sink::OnDocumentComplete},
        {DISPID_DOWNLOADBEGIN, &Sink::OnDownloadBegin},
        {DISPID_DOWNLOADCOMPLETE, &Sink::OnDownloadComplete},
        {DISPID_ONQUIT, &Sink::OnQuit},
        {DISPID_WINDOWCLOSING, &Sink::OnWindowClosing},
        {DISPID_ONFULLSCREEN, &Sink::OnFullScreen},
        {DISPID_STATUSTEXTCHANGE, nullptr},
        {DISPID_PROGRESSCHANGE, nullptr},
        {DISPID_COMMANDSTATECHANGE, nullptr},
        {DISPID_PROPERTYCHANGE, nullptr},
        {DISPID_TITLECHANGE, nullptr},
        {DISPID_ONVISIBLE, nullptr},
        {DISPID_ONTOOLBAR, nullptr},
        {DISPID_ONMENUBAR, nullptr},
        {DISPID_ONSTATUSBAR, nullptr},
        {DISPID_ONTHEATERMODE, nullptr},
        {DISPID_WINDOWSETRESIZABLE, nullptr},
        {DISPID_WINDOWSETLEFT, nullptr},
        {DISPID_WINDOWSETTOP, nullptr},
        {DISPID_WINDOWSETWIDTH, nullptr},
        {DISPID_WINDOWSETHEIGHT, nullptr},
        {DISPID_CLIENTTOHOSTWINDOW, nullptr},
        {DISPID_SETSECURELOCKICON, nullptr},
        {DISPID_FILEDOWNLOAD, nullptr},
    };
    // Built on the first call and kept, so the returned reference stays valid; entries is static
    // too and lasts as long as the table.
    static const auto table = winlib::MakeDispatchTable(entries);
    return table;
}

void CWebBrowserEvents2Sink::OnBeforeNavigate2(const DISPPARAMS& params)
{
    // (pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel)
    const winlib::DispArgs args(params);
    // Cancel is passed by reference, so the handler's answer has to be written before this call
    // returns, while the browser still waits for it. Flags, target frame name and headers are not
    // passed on.
    m_link.Pass([&](BrowserEventHandler& handler) {
        handler.OnBeforeNavigate2(args.DispatchAt(0), args.BstrAt(1), args.ValueAt(4), args.BoolRefAt(6));
    });
}

void CWebBrowserEvents2Sink::OnNewWindow2(const DISPPARAMS&)
{
    // The event's arguments, among them its Cancel flag, are not forwarded: the handler learns
    // that a window is about to open but cannot stop it through this call.
    m_link.Pass([&](BrowserEventHandler& handler) { handler.OnNewWindow2(); });
}

void CWebBrowserEvents2Sink::OnNavigateComplete2(const DISPPARAMS& params)
{
    // (pDisp, URL)
    const winlib::DispArgs args(params);
    // The dispatch pointer goes along with the address because frames raise this event as well,
    // and the pointer is what tells a frame from the top window.
    m_link.Pass([&](BrowserEventHandler& handler) { handler.OnNavigateComplete2(args.DispatchAt(0), args.BstrAt(1)); });
}

void CWebBrowserEvents2Sink::OnDocumentComplete(const DISPPARAMS& params)
{
    // (pDisp, URL)
    const winlib::DispArgs args(params);
    // Raised for each frame that finishes and for the top window, so one page can bring several
    // calls; the handler needs the pointer to tell which document is done.
    m_link.Pass([&](BrowserEventHandler& handler) { handler.OnDocumentComplete(args.DispatchAt(0), args.BstrAt(1)); });
}

void CWebBrowserEvents2Sink::OnDownloadBegin(const DISPPARAMS&)
{
    // This event carries no address, so the handler cannot learn from it what is being loaded.
    m_link.Pass([&](BrowserEventHandler& handler) { handler.OnDownloadBegin(); });
}

void CWebBrowserEvents2Sink::OnDownloadComplete(const DISPPARAMS&)
{
    m_link.Pass([&](BrowserEventHandler& handler) { handler.OnDownloadComplete(); });
}

void CWebBrowserEvents2Sink::OnQuit(const DISPPARAMS&)
{
    m_link.Pass([&](BrowserEventHandler& handler) { handler.OnQuit(); });
}

void CWebBrowserEvents2Sink::OnWindowClosing(const DISPPARAMS&)
{
    // (IsChildWindow, Cancel): the band never cancels a close.
    m_link.Pass([&](BrowserEventHandler& handler) { handler.OnWindowClosing(); });
}

void CWebBrowserEvents2Sink::OnFullScreen(const DISPPARAMS& params)
{
    // (FullScreen)
    const winlib::DispArgs args(params);
    // A missing or unreadable argument counts as false, that is, as not being in full screen.
    m_link.Pass([&](BrowserEventHandler& handler) { handler.OnFullScreen(args.BoolAt(0).value_or(false)); });
}
