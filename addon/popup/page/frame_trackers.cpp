#include "popup/page/frame_trackers.h"

#include "popup/page/com_identity.h"

#include <algorithm>

CFrameTracker& CFrameTrackers::Add(IWebBrowser2* browser)
{
    m_current.push_back(std::make_unique<CFrameTracker>(browser, m_band));
    CFrameTracker* const added = m_current.back().get();
    // The new tracker is exempt because it may have no document yet. The reference returned stays
    // good through the erase, since the vector moves only the owning pointers, not the trackers.
    m_current.erase(std::remove_if(m_current.begin(), m_current.end(),
                                   [added](const std::unique_ptr<CFrameTracker>& tracker) {
                                       return tracker.get() != added && !tracker->Document();
                                   }),
                    m_current.end());
    return *added;
}

CFrameTracker* CFrameTrackers::FindByBrowser(IUnknown* browser) const noexcept
{
    for (const auto& tracker : m_current) {
        if (tracker->IsBrowser(browser))
            return tracker.get();
    }
    return nullptr;
}

CFrameTracker& CFrameTrackers::FindOrAdd(IWebBrowser2* browser)
{
    if (CFrameTracker* const found = FindByBrowser(browser))
        return *found;
    CFrameTracker& added = Add(browser);
    added.AttachToDocument();
    return added;
}

CFrameTracker* CFrameTrackers::FindByDocument(IUnknown* document) const noexcept
{
    for (const auto& tracker : m_current) {
        const winlib::ComPtr<IHTMLDocument2> own = tracker->Document();
        if (IsSameObject(own.get(), document))
            return tracker.get();
    }
    return nullptr;
}

void CFrameTrackers::RemoveUnreachable()
{
    m_current.erase(std::remove_if(m_current.begin(), m_current.end(),
                                   [](const std::unique_ptr<CFrameTracker>& tracker) {
                                       const winlib::ComPtr<IHTMLDocument2> document = tracker->Document();
                                       winlib::ComPtr<IHTMLWindow2> window;
                                       return !document || FAILED(document->get_parentWindow(window.put())) || !window;
                                   }),
                    m_current.end());
}

bool CFrameTrackers::AnyLoading() const noexcept
{
    return std::any_of(m_current.begin(), m_current.end(), [](const std::unique_ptr<CFrameTracker>& tracker) {
        return tracker->IsLoading() && tracker->Document();
    });
}

void CFrameTrackers::RemoveNested(const CFrameTracker& parent)
{
    // Children are collected first because erasing inside the scan would invalidate its iterators.
    std::vector<const CFrameTracker*> nested;
    for (const auto& tracker : m_current) {
        if (tracker.get() != &parent && tracker->IsNestedIn(parent))
            nested.push_back(tracker.get());
    }
    for (const CFrameTracker* child : nested) {
        RemoveNested(*child);
        // Searched afresh, as the recursive call may have shifted positions in the list.
        m_current.erase(std::find_if(m_current.begin(), m_current.end(),
                                     [child](const std::unique_ptr<CFrameTracker>& t) { return t.get() == child; }));
    }
}

void CFrameTrackers::ReleaseAll() noexcept
{
    m_current.clear();
    m_oldPage.clear();
}

void CFrameTrackers::MoveToOldPage() noexcept
{
    for (const auto& tracker : m_current)
        tracker->ReleasePage();
    // The assignment destroys the trackers of the page before; the released ones keep their
    // addresses.
    m_oldPage = std::move(m_current);
    m_current.clear();
}
