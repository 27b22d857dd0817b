/*
 * Carries a browser object from one page to the next and fires the matching browser events on the
 * way. RunStep is called repeatedly and does one phase a time: the old page is unloaded, the new
 * document is built and its frames loaded, then load and the completion events fire. LoadFrame
 * does the same for a frame without stepping, and calls LoadFrames in turn for nested frames. Page
 * handlers and event sinks run in between, so references are held and IsClosed is tested again
 * after such calls.
 */
#include "navigation.h"

#include "browser_events.h"
#include "browser_window.h"
#include "dom_document.h"
#include "page_script.h"
#include "page_cache.h"
#include "page_store.h"
#include "page_view.h"
#include "transcript.h"
#include "web_browser.h"

namespace browser {

namespace {

// A null page is passed on to the document, so an address without a description still gets one.
// Location and document are set on the browser before Build, so whatever Build reaches through the
// browser belongs to the new page.
winlib::ComPtr<CDocument> MakeDocument(CWebBrowser& browser, const std::string& url)
{
    const PageDef* page = CPageStore::Find(url);
    // As the browser files what it fetched: a page the scenario describes came from its site.
    if (page)
        CommitPageToCache(url, *page, browser.WindowNumber());
    winlib::ComPtr<CDocument> document = winlib::MakeComObject<CDocument>(&browser, url, page);
    browser.SetLocation(url);
    browser.SetDocument(document);
    browser.SetReadyState(READYSTATE_INTERACTIVE);
    document->Build();
    document->SetReadyState("interactive");
    if (browser.View()) {
        // A client rectangle starts at 0,0, so its right edge is the width to lay out for.
        RECT client{};
        ::GetClientRect(browser.View(), &client);
        document->Layout(client.right);
        ::InvalidateRect(browser.View(), nullptr, TRUE);
    }
    return document;
}

void FinishDocument(CWebBrowser& browser, CDocument& document)
{
    document.SetReadyState("complete");
    browser.SetReadyState(READYSTATE_COMPLETE);
    browser.SetBusy(false);
}

} // namespace

// The recursive call passes false, so beforeunload fires at most once, in the page the caller
// named, while unload goes through every loaded frame first.
void CNavigation::UnloadPage(CWebBrowser& browser, bool beforeUnload)
{
    CDocument* document = browser.Document();
    if (!document)
        return;
    winlib::ComPtr<CDocument> keep(document);
    if (beforeUnload)
        document->FireWindowEvent("beforeunload");
    for (CElement* frame : document->Frames())
        if (CWebBrowser* content = frame->ContentBrowser())
            UnloadPage(*content, false);
    // The handlers run above may have closed the document, so the state is read again here.
    if (!document->IsClosed())
        document->FireWindowEvent("unload");
}

CNavigation::CNavigation(CWebBrowser* browser, std::string url, bool refresh)
    : m_browser(browser), m_url(std::move(url)), m_refresh(refresh)
{
}

int CNavigation::RunStep()
{
    // The counter moves on before the phase runs. Three calls return 0, then the page's delay,
    // then -1; with a delayMs of 500, load fires half a second or more after Arrive.
    switch (m_step++) {
    case 0:
        Unload();
        return 0;
    case 1: {
        Arrive();
        const PageDef* page = CPageStore::Find(m_url);
        return page ? page->delayMs : 0;
    }
    default:
        Complete();
        return -1;
    }
}

void CNavigation::Unload()
{
    CWebBrowser& browser = *m_browser;
    // The unload handlers run before the busy flag and loading state change, so they still see the
    // old state.
    UnloadPage(browser, browser.IsTop());
    browser.SetBusy(true);
    browser.SetReadyState(READYSTATE_LOADING);
    // Download events go to the top-level browser even when a single frame navigates.
    if (CWebBrowser* top = browser.Top())
        CBrowserEvents::DownloadBegin(*top);
}

void CNavigation::Arrive()
{
    CWebBrowser& browser = *m_browser;
    if (!browser.Top()->Window())
        return;
    winlib::ComPtr<CDocument> document = MakeDocument(browser, m_url);
    // A refresh reloads the page without BeforeNavigate2, NavigateComplete2 and
    // DocumentComplete, as the real browser does.
    if (!m_refresh)
        CBrowserEvents::NavigateComplete2(browser, m_url);
    if (browser.IsTop()) {
        CBrowserEvents::TitleChange(browser, document->Title().empty() ? m_url : document->Title());
        if (CBrowserWindow* window = browser.Window())
            ::SetWindowTextA(window->Frame(), ((document->Title().empty() ? m_url : document->Title()) +
                                               " - Microsoft Internet Explorer").c_str());
    }
    // Frames load within this call, so their DocumentComplete precedes the page's own load event,
    // which waits for the next step.
    LoadFrames(browser);
}

void CNavigation::Complete()
{
    CWebBrowser& browser = *m_browser;
    CDocument* document = browser.Document();
    if (!document || !browser.Top()->Window())
        return;
    winlib::ComPtr<CDocument> keep(document);
    document->FireWindowEvent("load");
    // A load handler that closes the page ends the navigation here, with no DownloadComplete or
    // DocumentComplete.
    if (document->IsClosed())
        return;
    FinishDocument(browser, *document);
    if (CWebBrowser* top = browser.Top())
        CBrowserEvents::DownloadComplete(*top);
    if (!m_refresh)
        CBrowserEvents::DocumentComplete(browser, m_url);
    // Install offers come last because their modal dialogs would hold up the completion events.
    if (!document->IsClosed())
        CPageScript::OfferInstalls(*document);
}

void CNavigation::LoadFrame(CWebBrowser& frame, const std::string& url)
{
    winlib::ComPtr<CWebBrowser> keep(&frame);
    // A true result means a sink cancelled; the frame then keeps its present document.
    if (CBrowserEvents::BeforeNavigate2(frame, url, 0, std::string())) {
        Note("navigate", frame.WindowNumber(), "navigation cancelled " + frame.Describe() + " " + url);
        return;
    }
    winlib::ComPtr<CDocument> document = MakeDocument(frame, url);
    CBrowserEvents::NavigateComplete2(frame, url);
    LoadFrames(frame);
    if (document->IsClosed())
        return;
    document->FireWindowEvent("load");
    if (document->IsClosed())
        return;
    FinishDocument(frame, *document);
    CBrowserEvents::DocumentComplete(frame, url);
    if (!document->IsClosed())
        CPageScript::OfferInstalls(*document);
}

void CNavigation::LoadFrames(CWebBrowser& browser)
{
    CDocument* document = browser.Document();
    if (!document)
        return;
    winlib::ComPtr<CDocument> keep(document);
    for (CElement* element : document->Frames()) {
        if (document->IsClosed())
            return;
        winlib::ComPtr<CWebBrowser> frame = winlib::MakeComObject<CWebBrowser>(nullptr, &browser, element);
        element->SetContentBrowser(frame.get());
        if (browser.View())
            frame->SetView(CPageView::Create(browser.View(), element->Box(), frame.get()));
        // A frame without src still gets its browser object and view, but no document and no
        // navigation events.
        const std::string src = element->Attribute("src");
        if (!src.empty())
            LoadFrame(*frame, src);
    }
}

} // namespace browser
