// Follows one browser object of a page: the top-level browser or one of its frames. It
// hangs event trackers on six events of the frame's window and document and tells the
// band each time one fires; it keeps the records of the embedded objects found on the
// frame's page and the addresses already handled there, and spots the ad hosts whose
// pages are closed.
#pragma once

#include "popup/page/event_tracker.h"
#include "winlib/com_ptr.h"

#include <windows.h>
#include <exdisp.h>
#include <mshtml.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CFrameTracker;

// Told of every page event a frame tracker sinks; the band.
class PageEventListener {
public:
    // code: the event type (kEventLoad, kEventClick ...; 0 for an unknown tracker);
    // address: the page the trackers were attached for.
    virtual void OnPageEvent(CFrameTracker& tracker, int code, const std::string& address) = 0;

protected:
    ~PageEventListener() = default;
};

// An embedded object found on the page: the element holding it (compared by identity) and
// the object itself, taken from the element when the record is made.
class COleObjRecord {
public:
    COleObjRecord(IHTMLElement* element, BYTE allowPlay, BYTE replaced);
    virtual ~COleObjRecord() = default;
    COleObjRecord(const COleObjRecord&) = delete;
    COleObjRecord& operator=(const COleObjRecord&) = delete;

    bool Holds(IUnknown* element) const noexcept;
    IHTMLElement* Element() const noexcept { return m_element.get(); }
    IDispatch* Object() const noexcept { return m_object.get(); }

    BYTE m_bAllowPlay;
    BYTE m_bReplaced; // replaced by a placeholder

private:
    winlib::ComPtr<IHTMLElement> m_element;
    winlib::ComPtr<IDispatch> m_object;
};

// A Flash movie found on the page, known to the placeholder by its number.
class CFlashObjRecord : public COleObjRecord {
public:
    CFlashObjRecord(IHTMLElement* element, BYTE allowPlay, BYTE replaced, int number)
        : COleObjRecord(element, allowPlay, replaced), m_nNumber(number)
    {
    }

    BYTE m_bShown = 1;
    BYTE m_bClicked = 0;
    std::string m_strMovie; // the movie's own address
    // Read when the placeholder is made; none when the movie would not tell.
    std::optional<std::string> m_windowMode;
    const int m_nNumber;
};

class CFrameTracker : public EventTrackerOwner {
public:
    // Page states kept for the band: loading and complete; the ad-page check of the
    // in-page suppression adds its own between and after them.
    static constexpr LONG kPageStateNone = 0;
    static constexpr LONG kPageStateLoading = 1;
    static constexpr LONG kPageStateAdClosed = 2;
    static constexpr LONG kPageStateComplete = 3;
    static constexpr LONG kPageStateAdClosedComplete = 4;

    CFrameTracker(IWebBrowser2* browser, PageEventListener* band);
    ~CFrameTracker();
    CFrameTracker(const CFrameTracker&) = delete;
    CFrameTracker& operator=(const CFrameTracker&) = delete;

    IWebBrowser2* Browser() const noexcept { return m_browser.get(); }
    // The browser object is the same COM object as `object`.
    bool IsBrowser(IUnknown* object) const noexcept;
    // The frame's current HTML document; null when it cannot be reached.
    winlib::ComPtr<IHTMLDocument2> Document() const noexcept;
    // The frame sits inside the page that `parent` shows: its container is that page's
    // document.
    bool IsNestedIn(const CFrameTracker& parent) const noexcept;

    // Hangs the six event trackers on the frame's present document, whose address is
    // given or, without one, read from the document.
    void AttachToDocument(const std::string& address);
    void AttachToDocument();
    void DetachAll() noexcept;
    // The page is left: trackers off, records dropped.
    void ReleasePage() noexcept;
    bool HasTrackers() const noexcept;
    // The address the trackers were attached for; empty when none.
    const std::string& Address() const noexcept { return m_address; }

    // Called by an event tracker of this frame when its event fires.
    void OnTrackerEvent(CEventTracker& tracker) override;

    // Addresses the in-page suppression has handled in this frame (exact comparison).
    void AddSeenAddress(const std::string& address);
    bool IsSeenAddress(const std::string& address) const noexcept;
    void ClearSeenAddresses() noexcept;

    // The GeoCities/FastClick check of the page's host; true when it is an ad page.
    bool CheckAdPage(const std::string& address);

    LONG PageState() const noexcept { return m_nPageState; }
    void SetPageState(LONG state) noexcept { m_nPageState = state; }
    // Still loading, whether or not an ad was closed on it meanwhile.
    bool IsLoading() const noexcept
    {
        return m_nPageState == kPageStateLoading || m_nPageState == kPageStateAdClosed;
    }
    // The second state counts the ad boxes hidden on the page (the in-page suppression).
    LONG SecondState() const noexcept { return m_nSecondState; }
    void SetSecondState(LONG state) noexcept { m_nSecondState = state; }
    bool IsFastClick() const noexcept { return m_bFastClick; }
    void SetFastClick(bool on) noexcept { m_bFastClick = on; }
    // The number of elements the page had when it was last walked whole.
    long ElementCount() const noexcept { return m_nElementCount; }
    void SetElementCount(long count) noexcept { m_nElementCount = count; }
    LONG EventMark() const noexcept { return m_nEventMark; }
    void SetEventMark(LONG mark) noexcept { m_nEventMark = mark; }

    // Flash movies of the page.
    CFlashObjRecord& AddFlashRecord(IHTMLElement* element, BYTE allowPlay, BYTE replaced, int number);
    CFlashObjRecord* FindFlashRecord(IUnknown* element) const noexcept;
    bool HasFlashRecord(IUnknown* element) const noexcept { return FindFlashRecord(element) != nullptr; }
    CFlashObjRecord* FindFlashRecord(int number) const noexcept;
    const std::vector<std::unique_ptr<CFlashObjRecord>>& FlashRecords() const noexcept { return m_flashRecords; }
    void RemoveFlashRecords() noexcept { m_flashRecords.clear(); }

    // Other embedded objects of the page.
    COleObjRecord& AddObjectRecord(IHTMLElement* element, BYTE allowPlay, BYTE replaced);
    COleObjRecord* FindObjectRecord(IUnknown* element) const noexcept;
    // The two flags of the element's record; an element without one may play.
    void ReadObjectFlags(IUnknown* element, BYTE& allowPlay, BYTE& replaced) const noexcept;
    void RemoveObjectRecords() noexcept { m_objectRecords.clear(); }

private:
    enum Slot { kSlotLoad, kSlotBeforeUnload, kSlotUnload, kSlotClick, kSlotMouseMove, kSlotMouseDown, kSlotCount };

    bool AllAttached() const noexcept;
    void AttachSlot(Slot slot, winlib::ComPtr<CEventTracker> tracker);
    void DetachSlot(Slot slot) noexcept;
    void AttachResolved(const std::string& address, IHTMLDocument2* document);
    void DropRecords() noexcept;

    winlib::ComPtr<IWebBrowser2> m_browser;
    winlib::ComPtr<IDispatch> m_container; // the document holding the frame; null for the top level
    PageEventListener* m_band;
    LONG m_nPageState = kPageStateNone;
    LONG m_nSecondState = 0;
    bool m_bFastClick = false;
    LONG m_nEventMark = 0;
    long m_nElementCount = -1;
    // Each slot holds a reference of its own, and the tracker's owner pointer is cleared
    // whenever it leaves its slot: a page that keeps a handler past detachEvent can then
    // never reach a frame tracker that is gone.
    winlib::ComPtr<CEventTracker> m_slots[kSlotCount];
    std::vector<std::string> m_seenAddresses;
    std::vector<std::unique_ptr<CFlashObjRecord>> m_flashRecords;
    std::vector<std::unique_ptr<COleObjRecord>> m_objectRecords;
    std::string m_address;
    // Expires with the tracker; an event tracker checks it after the band was told, since
    // the band may drop frame trackers while it handles an event.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
