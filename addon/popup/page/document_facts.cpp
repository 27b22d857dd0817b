/*
 * Asks an HTML document for single facts and turns a null document or a failed call into an empty
 * answer, so callers can pass on whatever document they got.
 */
#include "popup/page/document_facts.h"

#include "popup/page/page_event_type.h"
#include "winlib/bstr.h"
#include "winlib/com_ptr.h"

int CurrentEventType(IHTMLDocument2* document) noexcept
{
    if (!document)
        return kEventNone;
    // The function is noexcept: an exception from the string conversion, such as running out of
    // memory, would end the process if it got past here.
    try {
        winlib::ComPtr<IHTMLWindow2> window;
        winlib::ComPtr<IHTMLEventObj> event;
        if (FAILED(document->get_parentWindow(window.put())) || !window ||
            FAILED(window->get_event(event.put())) || !event)
            return kEventNone;
        winlib::Bstr type;
        event->get_type(type.put());
        return PageEventTypeOf(type.ToString());
    } catch (...) {
        return kEventNone;
    }
}

std::string DocumentReadyState(IHTMLDocument2* document)
{
    winlib::Bstr state;
    if (!document || FAILED(document->get_readyState(state.put())))
        return std::string();
    return state.ToString();
}

winlib::NarrowAddress DocumentUrl(IHTMLDocument2* document)
{
    winlib::Bstr url;
    if (!document || FAILED(document->get_URL(url.put())))
        return winlib::NarrowAddress();
    return url.ToAddress();
}
