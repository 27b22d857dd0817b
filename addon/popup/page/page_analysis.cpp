/*
 * Works out from the live documents which event is behind a request for a window and which frame
 * it came from. The walks go through the trackers in list order and skip, or find nothing in,
 * frames that cannot answer. FindClickedFrame starts from an event type and link flag the caller
 * already has, refines them frame by frame, and asks TargetOpensNewWindow about clicked links.
 * Nothing here changes the tracker lists, and the frames returned still belong to them.
 */
#include "popup/page/page_analysis.h"

#include "foundation/no_case.h"
#include "popup/page/document_facts.h"
#include "popup/page/page_event_type.h"
#include "popup/page/script_address.h"
#include "winlib/bstr.h"
#include "winlib/variant.h"

#include <windows.h>

namespace {

// What the focused element of a frame is, as far as opening windows goes.
struct ActiveElement {
    winlib::ComPtr<IHTMLElement> element;
    std::string tag;
};

// False only when there is no active element. A failure to read the tag name is not reported, so
// the caller has to deal with an empty tag.
bool ReadActiveElement(IHTMLDocument2* document, ActiveElement& out)
{
    if (FAILED(document->get_activeElement(out.element.put())) || !out.element)
        return false;
    winlib::Bstr tag;
    out.element->get_tagName(tag.put());
    out.tag = tag.ToString();
    return true;
}

// Text boxes, check boxes and other input types give false, as does an element that is not an
// input at all.
bool IsWindowOpeningInput(IHTMLElement* element)
{
    const auto input = winlib::QueryAs<IHTMLInputElement>(element, IID_IHTMLInputElement);
    if (!input)
        return false;
    winlib::Bstr type;
    input->get_type(type.put());
    const std::string text = type.ToString();
    return EqualsNoCase(text, "SUBMIT") || EqualsNoCase(text, "IMAGE") || EqualsNoCase(text, "BUTTON");
}

// An empty or unlisted state counts as not loading. FindSourceFrame is stricter the other way:
// there, anything but "complete" counts as loading.
bool IsStillLoading(IHTMLDocument2* document)
{
    const std::string state = DocumentReadyState(document);
    return EqualsNoCase(state, "uninitialized") || EqualsNoCase(state, "loading") ||
           EqualsNoCase(state, "interactive");
}

bool ShiftDown()
{
    // The high bit means the key is down at this moment; the mask drops the low bit, which says
    // something else.
    return (::GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
}

bool HasFrameNamed(IHTMLDocument2* document, const std::string& name)
{
    winlib::ComPtr<IHTMLFramesCollection2> frames;
    if (FAILED(document->get_frames(frames.put())) || !frames)
        return false;
    winlib::Variant index = winlib::Variant::FromString(name);
    winlib::Variant frame;
    // A lookup can succeed and still find nothing, so an empty variant or a null object pointer
    // also means there is no such frame.
    return SUCCEEDED(frames->item(index.get(), frame.put())) && frame.type() != VT_EMPTY &&
           !(frame.type() == VT_DISPATCH && !V_DISPATCH(frame.get()));
}

} // namespace

// The top-level document has the first say; frames are asked only while the type is still
// kEventNone. The old page's frames come before the current ones, so an event of the page being
// left wins over one in the new page.
int DetermineEventType(IWebBrowser2* browser, bool oldBrowser, const CFrameTrackers& trackers)
{
    int eventType = kEventNone;
    winlib::ComPtr<IDispatch> top;
    if (browser && SUCCEEDED(browser->get_Document(top.put())) && top) {
        if (const auto document = winlib::QueryAs<IHTMLDocument2>(top.get(), IID_IHTMLDocument2)) {
            eventType = CurrentEventType(document.get());
        } else if (oldBrowser) {
            // Before 5.5 a page shown inside another component offers no HTML document;
            // what it asks then comes by a message.
            winlib::ComPtr<IDispatch> parent;
            if (SUCCEEDED(browser->get_Parent(parent.put())) && parent)
                eventType = kEventMessage;
        }
    }
    for (const CFrameTrackers::List* list : {&trackers.OldPage(), &trackers.Current()}) {
        for (const auto& tracker : *list) {
            // Tested before each read, so the first event found is kept; one found in the very
            // last frame leaves by the final return.
            if (eventType != kEventNone)
                return eventType;
            const winlib::ComPtr<IHTMLDocument2> document = tracker->Document();
            eventType = CurrentEventType(document.get());
        }
    }
    return eventType;
}

// The walk ends at the first frame that either handles a click or has no event and is not
// complete. Other events are only noted on the way: if frame 1 handles "load" and frame 2 is idle
// but loading, the result is frame 2 with event type 2. The tracker stays null when no frame ends
// the walk.
SourceFrame FindSourceFrame(const CFrameTrackers& trackers)
{
    SourceFrame source;
    for (const auto& tracker : trackers.Current()) {
        const winlib::ComPtr<IHTMLDocument2> document = tracker->Document();
        if (!document)
            continue;
        const int eventType = CurrentEventType(document.get());
        if (eventType != kEventNone) {
            source.eventType = eventType;
            if (eventType == kEventClick) {
                source.tracker = tracker.get();
                break;
            }
        } else if (!EqualsNoCase(DocumentReadyState(document.get()), "complete")) {
            source.tracker = tracker.get();
            break;
        }
    }
    return source;
}

ClickAnalysis FindClickedFrame(const CFrameTrackers& trackers, IWebBrowser2* browser, int eventType,
                               bool newWindowLink)
{
    ClickAnalysis result;
    result.eventType = eventType;
    result.newWindowLink = newWindowLink;
    // The last frame seen handling a click. It is the answer when the walk ends without a
    // decision, or when a link turns out to open a new window.
    CFrameTracker* candidate = nullptr;

    for (const auto& tracker : trackers.Current()) {
        const winlib::ComPtr<IHTMLDocument2> document = tracker->Document();
        if (!document)
            continue;
        const int current = CurrentEventType(document.get());
        if (current != kEventNone) {
            // Overwrites the caller's value, so later frames are judged by the latest event found
            // and not by the one passed in.
            result.eventType = current;
            if (current == kEventClick)
                candidate = tracker.get();
        }
        ActiveElement active;
        if (!ReadActiveElement(document.get(), active))
            continue;
        const std::string& tag = active.tag;

        if (EqualsNoCase(tag, "INPUT")) {
            if (IsWindowOpeningInput(active.element.get())) {
                result.frame = tracker.get();
                return result;
            }
            // A text box or similar has the focus: this frame settles nothing, but a candidate
            // found so far is kept.
            continue;
        }
        // These elements may open a window by themselves, so the frame is taken whatever the event
        // type. An empty tag, left by a failed read, is treated the same way.
        if (tag.empty() || EqualsNoCase(tag, "AREA") || EqualsNoCase(tag, "OBJECT") || EqualsNoCase(tag, "APPLET") ||
            EqualsNoCase(tag, "BUTTON") || EqualsNoCase(tag, "SELECT")) {
            result.frame = tracker.get();
            return result;
        }
        if (EqualsNoCase(tag, "A")) {
            // Without a click event the focused link is taken at once, its target unread. With no
            // event at all and Shift held, the type becomes kEventShiftLink; a type such as "load"
            // is left as it is.
            if (result.eventType != kEventClick) {
                if (result.eventType == kEventNone && ShiftDown())
                    result.eventType = kEventShiftLink;
                result.frame = tracker.get();
                return result;
            }
            const auto anchor = winlib::QueryAs<IHTMLAnchorElement>(active.element.get(), IID_IHTMLAnchorElement);
            winlib::Bstr href;
            winlib::Bstr target;
            // If the element does not offer the anchor interface, both strings stay empty and the
            // test below picks this frame.
            if (anchor) {
                anchor->get_href(href.put());
                anchor->get_target(target.put());
            }
            const std::string address = href.ToAddress().text;
            const auto presentAddress = [browser] {
                winlib::Bstr url;
                if (browser)
                    browser->get_LocationURL(url.put());
                return url.ToAddress().text;
            };
            const std::string targetName = target.ToString();
            if (IsScriptAddress(address, presentAddress) || targetName.empty()) {
                result.frame = tracker.get();
                return result;
            }
            if (TargetOpensNewWindow(trackers, targetName)) {
                result.newWindowLink = true;
                // This is the frame handling the click, which need not be the one with the focused
                // link; it is null when the click was known only from the caller's event type.
                result.frame = candidate;
                return result;
            }
            // The link loads into an existing frame or a reserved target, so the click seen so far
            // explains no new window and is dropped. If the caller had already set newWindowLink,
            // the walk ends here with no frame.
            candidate = nullptr;
            if (result.newWindowLink)
                return result;
            continue;
        }
        // The focus lies inside a child frame, which has its own turn in the walk if it is
        // tracked.
        if (EqualsNoCase(tag, "FRAME") || EqualsNoCase(tag, "IFRAME"))
            continue;
        if (IsStillLoading(document.get()))
            result.forgetClickTarget = true;
    }
    result.frame = candidate;
    return result;
}

// Every current frame's document is asked, because the named frame may sit at any level of the
// page. The caller deals with an empty target before calling.
bool TargetOpensNewWindow(const CFrameTrackers& trackers, const std::string& target)
{
    if (IsReservedTargetName(target))
        return false;
    for (const auto& tracker : trackers.Current()) {
        const winlib::ComPtr<IHTMLDocument2> document = tracker->Document();
        if (document && HasFrameNamed(document.get(), target))
            return false;
    }
    return true;
}

bool IsReservedTargetName(const std::string& target)
{
    // "_blank" is not listed, so it goes on to the frame lookup and counts as a new window unless
    // a frame bears that name.
    return target == "_parent" || target == "_search" || target == "_self" || target == "_top";
}
