/*
 * Keeps a browser frame's event handlers and object records in step with the page it shows.
 * AttachToDocument leads to AttachResolved, which decides from the address whether the page gets
 * handlers, and fills one slot per event. A fired event comes back through OnTrackerEvent, which
 * finds its code by the slot and passes it to the band. Unload drops the records before the band
 * is told and the handlers after it. The band may destroy the frame tracker during that call, so
 * nothing of it may be touched afterwards without checking m_alive.
 */
#include "popup/page/frame_tracker.h"

#include "foundation/no_case.h"
#include "foundation/settings.h"
#include "foundation/url_crack.h"
#include "popup/page/com_identity.h"
#include "popup/page/document_facts.h"
#include "popup/page/page_event_type.h"

#include <algorithm>
#include <cctype>

namespace {

// Ties the name used for attachEvent to the code the band receives. The rows must stay in the
// order of enum Slot, since both attaching and reporting index by it.
struct SlotEvent {
    const char* name;
    int code;
};

// Indexed by the slot.
constexpr SlotEvent kSlotEvents[] = {
    {"onload", kEventLoad},   {"onbeforeunload", kEventBeforeUnload}, {"onunload", kEventUnload},
    {"onclick", kEventClick}, {"onmousemove", kEventMouseMove},        {"onmousedown", kEventMouseDown},
};

// An "about:" page gets trackers only once it has content of its own: the empty document
// of a new window or frame has HTML, HEAD, TITLE and BODY.
constexpr long kEmptyDocumentElements = 4;

// Any failed call counts as not ready. A complete document with 4 elements gives false, one with 5
// gives true.
bool HasContentAndIsReady(IHTMLDocument2* document)
{
    if (!document)
        return false;
    const std::string state = DocumentReadyState(document);
    if (!EqualsNoCase(state, "interactive") && !EqualsNoCase(state, "complete"))
        return false;
    winlib::ComPtr<IHTMLElementCollection> all;
    long count = 0;
    return SUCCEEDED(document->get_all(all.put())) && all && SUCCEEDED(all->get_length(&count)) &&
           count > kEmptyDocumentElements;
}

// The browser's own error pages live in its resource module.
bool IsBrowserErrorPage(const std::string& address)
{
    // Both tests are needed: a res: page of another module is no error page here, nor is a web
    // address that merely mentions the file name.
    if (!StartsWithNoCase(address, "res:"))
        return false;
    return ContainsNoCase(address, "shdoclc.dll");
}

// Linear search by COM identity, so the caller may pass any interface of the element. A null
// element finds nothing.
template <typename Record>
Record* FindByElement(const std::vector<std::unique_ptr<Record>>& records, IUnknown* element) noexcept
{
    for (const auto& record : records) {
        if (record->Holds(element))
            return record.get();
    }
    return nullptr;
}

} // namespace

// An element without IHTMLObjectElement still gets a record, but Object() then returns null, so
// callers must test it.
COleObjRecord::COleObjRecord(IHTMLElement* element, BYTE allowPlay, BYTE replaced)
    : m_bAllowPlay(allowPlay), m_bReplaced(replaced), m_element(element)
{
    winlib::ComPtr<IHTMLObjectElement> objectElement;
    if (m_element && SUCCEEDED(m_element.As(IID_IHTMLObjectElement, objectElement)) && objectElement)
        objectElement->get_object(m_object.put());
}

bool COleObjRecord::Holds(IUnknown* element) const noexcept
{
    return IsSameObject(m_element.get(), element);
}

CFrameTracker::CFrameTracker(IWebBrowser2* browser, PageEventListener* band) : m_browser(browser), m_band(band)
{
    if (m_browser)
        m_browser->get_Container(m_container.put());
}

// The trackers have to lose their owner pointer before this object dies, because a page may hold
// on to them longer.
CFrameTracker::~CFrameTracker()
{
    ReleasePage();
}

bool CFrameTracker::IsBrowser(IUnknown* object) const noexcept
{
    return IsSameObject(m_browser.get(), object);
}

// Asked anew on each call, as navigation replaces the document. A document that is not HTML fails
// the interface query and gives null.
winlib::ComPtr<IHTMLDocument2> CFrameTracker::Document() const noexcept
{
    winlib::ComPtr<IHTMLDocument2> document;
    winlib::ComPtr<IDispatch> dispatch;
    if (m_browser && SUCCEEDED(m_browser->get_Document(dispatch.put())) && dispatch)
        dispatch.As(IID_IHTMLDocument2, document);
    return document;
}

// Only the direct parent qualifies, not a grandparent. The container was read once at
// construction, while the parent's document is the present one.
bool CFrameTracker::IsNestedIn(const CFrameTracker& parent) const noexcept
{
    if (!m_container)
        return false;
    const winlib::ComPtr<IHTMLDocument2> parentDocument = parent.Document();
    return IsSameObject(m_container.get(), parentDocument.get());
}

void CFrameTracker::AttachToDocument(const std::string& address)
{
    const winlib::ComPtr<IHTMLDocument2> document = Document();
    AttachResolved(address, document.get());
}

void CFrameTracker::AttachToDocument()
{
    const winlib::ComPtr<IHTMLDocument2> document = Document();
    const std::string address = DocumentUrl(document.get()).text;
    // Without an address the trackers stay where they are, but the cleared m_address makes the
    // next call with a real address attach afresh instead of returning early.
    if (address.empty()) {
        m_address.clear();
        return;
    }
    AttachResolved(address, document.get());
}

void CFrameTracker::AttachResolved(const std::string& address, IHTMLDocument2* document)
{
    const bool blankPage = StartsWithNoCase(address, "about:") && !HasContentAndIsReady(document);
    if (blankPage || IsBrowserErrorPage(address)) {
        m_address.clear();
        DetachAll();
        return;
    }
    // A new address replaces the trackers. The same address returns early only when all six slots
    // are filled; with five filled, all six are hung again, which retries the one that failed.
    if (address != m_address)
        m_address = address;
    else if (AllAttached())
        return;
    if (!document)
        return;

    winlib::ComPtr<IHTMLWindow2> window;
    winlib::ComPtr<IHTMLWindow3> window3;
    // The window and document halves are independent: if IHTMLWindow3 cannot be had, the mouse
    // events are still hung.
    if (SUCCEEDED(document->get_parentWindow(window.put())) && window &&
        SUCCEEDED(window.As(IID_IHTMLWindow3, window3)) && window3) {
        for (const Slot slot : {kSlotBeforeUnload, kSlotLoad, kSlotUnload}) {
            AttachSlot(slot, winlib::MakeComObject<CWindowEventTracker>(this, kSlotEvents[slot].name, window3.get()));
        }
    }
    winlib::ComPtr<IHTMLDocument3> document3;
    if (SUCCEEDED(document->QueryInterface(IID_IHTMLDocument3, document3.put_void())) && document3) {
        for (const Slot slot : {kSlotClick, kSlotMouseMove, kSlotMouseDown}) {
            AttachSlot(slot, winlib::MakeComObject<CDocEventTracker>(this, kSlotEvents[slot].name, document3.get()));
        }
    }
}

// The old tracker goes first, so an event never has two handlers from this frame. If the new one
// is null or fails to attach, the slot stays empty and AllAttached reports false.
void CFrameTracker::AttachSlot(Slot slot, winlib::ComPtr<CEventTracker> tracker)
{
    DetachSlot(slot);
    if (!tracker)
        return;
    if (tracker->Attach()) {
        m_slots[slot] = std::move(tracker);
        return;
    }
    // Not attached: a later AttachToDocument tries again.
    tracker->ClearOwner();
}

// The slot is emptied before the page is called, so a handler that fires during
// detachEvent finds the tracker already gone.
void CFrameTracker::DetachSlot(Slot slot) noexcept
{
    // The local reference keeps the tracker alive through Detach, now that the slot no longer
    // does.
    const winlib::ComPtr<CEventTracker> tracker = std::move(m_slots[slot]);
    if (!tracker)
        return;
    tracker->ClearOwner();
    try {
        tracker->Detach();
    } catch (...) {
        // A page that throws while letting go of the handler: the slot is empty all the same.
    }
}

void CFrameTracker::DetachAll() noexcept
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        DetachSlot(static_cast<Slot>(slot));
}

void CFrameTracker::ReleasePage() noexcept
{
    DetachAll();
    DropRecords();
}

void CFrameTracker::DropRecords() noexcept
{
    RemoveFlashRecords();
    RemoveObjectRecords();
    // A new page in the frame is walked whole, whatever its number of elements.
    m_nElementCount = -1;
}

bool CFrameTracker::HasTrackers() const noexcept
{
    return std::any_of(std::begin(m_slots), std::end(m_slots), [](const auto& slot) { return bool(slot); });
}

bool CFrameTracker::AllAttached() const noexcept
{
    return std::all_of(std::begin(m_slots), std::end(m_slots), [](const auto& slot) { return bool(slot); });
}

// A tracker found in no slot is reported with code 0.
void CFrameTracker::OnTrackerEvent(CEventTracker& tracker)
{
    int code = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (m_slots[slot].get() == &tracker)
            code = kSlotEvents[slot].code;
    }
    // The page's objects are going away with it: their records must not outlive it, not
    // even while the band handles the unload.
    if (code == kEventUnload)
        DropRecords();
    // Both locals must outlive this object: the band may destroy it, or attach to another page and
    // so change m_address, while it still reads the address passed to it.
    const std::weak_ptr<bool> alive = m_alive;
    const std::string address = m_address;
    if (m_band)
        m_band->OnPageEvent(*this, code, address);
    // The band attaches new trackers for the next document.
    if (code == kEventUnload && !alive.expired())
        DetachAll();
}

// Duplicates are not filtered, and leaving the page does not empty the list; only
// ClearSeenAddresses does.
void CFrameTracker::AddSeenAddress(const std::string& address)
{
    m_seenAddresses.push_back(address);
}

bool CFrameTracker::IsSeenAddress(const std::string& address) const noexcept
{
    return std::find(m_seenAddresses.begin(), m_seenAddresses.end(), address) != m_seenAddresses.end();
}

void CFrameTracker::ClearSeenAddresses() noexcept
{
    m_seenAddresses.clear();
}

// Resets page state, second state and the FastClick flag on every call, even with both settings
// off, so call it before setting any of them for the page. Only the host counts: "geocities" in
// the path does not match. GeoCities is tested first, so a host containing both names leaves
// m_bFastClick false.
bool CFrameTracker::CheckAdPage(const std::string& address)
{
    m_nPageState = kPageStateNone;
    m_nSecondState = 0;
    m_bFastClick = false;
    const bool closeGeoCities = ReadSetting(setting::CloseGeoCities);
    const bool closeFastClick = ReadSetting(setting::CloseFastClick);
    if ((!closeGeoCities && !closeFastClick) || address.empty())
        return false;
    const std::string host = HostOf(address);
    if (closeGeoCities && host.find("geocities") != std::string::npos) {
        m_nPageState = 1;
        return true;
    }
    if (closeFastClick && host.find("fastclick") != std::string::npos) {
        m_bFastClick = true;
        m_nPageState = 1;
        return true;
    }
    return false;
}

// Records are held by pointer, so the returned reference survives later additions, but not
// RemoveFlashRecords, which also runs on unload and in ReleasePage.
CFlashObjRecord& CFrameTracker::AddFlashRecord(IHTMLElement* element, BYTE allowPlay, BYTE replaced, int number)
{
    m_flashRecords.push_back(std::make_unique<CFlashObjRecord>(element, allowPlay, replaced, number));
    return *m_flashRecords.back();
}

CFlashObjRecord* CFrameTracker::FindFlashRecord(IUnknown* element) const noexcept
{
    return FindByElement(m_flashRecords, element);
}

CFlashObjRecord* CFrameTracker::FindFlashRecord(int number) const noexcept
{
    for (const auto& record : m_flashRecords) {
        if (record->m_nNumber == number)
            return record.get();
    }
    return nullptr;
}

// The caller checks for an existing record first; a second one for the same element would be
// stored but never found, as the search stops at the first.
COleObjRecord& CFrameTracker::AddObjectRecord(IHTMLElement* element, BYTE allowPlay, BYTE replaced)
{
    m_objectRecords.push_back(std::make_unique<COleObjRecord>(element, allowPlay, replaced));
    return *m_objectRecords.back();
}

COleObjRecord* CFrameTracker::FindObjectRecord(IUnknown* element) const noexcept
{
    return FindByElement(m_objectRecords, element);
}

// With no record, or a null element, the answer is allowPlay 1 and replaced 0.
void CFrameTracker::ReadObjectFlags(IUnknown* element, BYTE& allowPlay, BYTE& replaced) const noexcept
{
    const COleObjRecord* const record = FindObjectRecord(element);
    allowPlay = record ? record->m_bAllowPlay : 1;
    replaced = record ? record->m_bReplaced : 0;
}
