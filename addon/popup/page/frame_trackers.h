// The frame trackers of one browser window: those of the page shown now, in the order they
// were added, and those of the page being left, which the event type determination still
// looks at while the old page unloads.
#pragma once

#include "popup/page/frame_tracker.h"

#include <memory>
#include <vector>

class CFrameTrackers {
public:
    using List = std::vector<std::unique_ptr<CFrameTracker>>;

    // Every tracker made here reports its page events to the band.
    explicit CFrameTrackers(PageEventListener* band) noexcept : m_band(band) {}
    CFrameTrackers(const CFrameTrackers&) = delete;
    CFrameTrackers& operator=(const CFrameTrackers&) = delete;

    const List& Current() const noexcept { return m_current; }
    const List& OldPage() const noexcept { return m_oldPage; }

    // Appends a tracker for the browser object; then drops every other tracker whose
    // document can no longer be reached.
    CFrameTracker& Add(IWebBrowser2* browser);
    // The tracker of the browser object; null when there is none.
    CFrameTracker* FindByBrowser(IUnknown* browser) const noexcept;
    // The same, adding a tracker when there is none; a new tracker is attached to the
    // document the browser object shows.
    CFrameTracker& FindOrAdd(IWebBrowser2* browser);
    // The tracker showing the document; null when there is none.
    CFrameTracker* FindByDocument(IUnknown* document) const noexcept;
    // Drops the trackers of the frames inside the parent's page, the deepest first.
    void RemoveNested(const CFrameTracker& parent);
    // Drops the current trackers whose page window can no longer be reached.
    void RemoveUnreachable();
    // Some current tracker that shows a document is still loading it.
    bool AnyLoading() const noexcept;
    // Drops every tracker of both lists.
    void ReleaseAll() noexcept;
    // A new top-level page: the old page's trackers go, the current ones are released from
    // their page and become the old page's.
    void MoveToOldPage() noexcept;

private:
    PageEventListener* m_band;
    List m_current;
    List m_oldPage;
};
