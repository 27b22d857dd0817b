/*
 * Ties a browser object to its place in the page by COM identity: the container is read once at
 * construction, the document anew on each call.
 */
#include "popup/frame_tracker.h"

#include "popup/com_identity.h"

CFrameTracker::CFrameTracker(IWebBrowser2* browser) : m_browser(browser)
{
    if (m_browser)
        m_browser->get_Container(m_container.put());
}

bool CFrameTracker::IsBrowser(IUnknown* object) const noexcept
{
    return IsSameObject(m_browser.get(), object);
}

winlib::ComPtr<IHTMLDocument2> CFrameTracker::Document() const noexcept
{
    winlib::ComPtr<IHTMLDocument2> document;
    winlib::ComPtr<IDispatch> dispatch;
    if (m_browser && SUCCEEDED(m_browser->get_Document(dispatch.put())) && dispatch)
        dispatch.As(IID_IHTMLDocument2, document);
    return document;
}

bool CFrameTracker::IsNestedIn(const CFrameTracker& parent) const noexcept
{
    // Without a container there is nothing to compare, even when the parent's document cannot be
    // reached either.
    if (!m_container)
        return false;
    const winlib::ComPtr<IHTMLDocument2> parentDocument = parent.Document();
    return IsSameObject(m_container.get(), parentDocument.get());
}
