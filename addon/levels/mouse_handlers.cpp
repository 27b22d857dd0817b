/*
 * Goes through the five mouse event properties of an element or a document and either reports the
 * ones that are set or clears them, marking the page status once per handler. Both overloads share
 * one template.
 */
#include "levels/mouse_handlers.h"

#include "levels/page_kinds.h"
#include "winlib/variant.h"

namespace {

// Elements and documents name the five handlers alike, on unrelated interfaces.
template <typename Target>
void TakeHandlers(Target* target, bool remove, CPageStatusMasks& status)
{
    if (!target)
        return;
    using Getter = HRESULT (STDMETHODCALLTYPE Target::*)(VARIANT*);
    using Setter = HRESULT (STDMETHODCALLTYPE Target::*)(VARIANT);
    struct Handler {
        Getter get;
        Setter put;
    };
    const Handler handlers[] = {
        {&Target::get_onmouseover, &Target::put_onmouseover}, {&Target::get_onmouseout, &Target::put_onmouseout},
        {&Target::get_onmousemove, &Target::put_onmousemove}, {&Target::get_onmousedown, &Target::put_onmousedown},
        {&Target::get_onmouseup, &Target::put_onmouseup},
    };
    for (const Handler& handler : handlers) {
        winlib::Variant value;
        // A property without a handler reads as null or empty; it is neither marked nor written.
        if (FAILED((target->*handler.get)(value.put())) || value.type() == VT_EMPTY || value.type() == VT_NULL)
            continue;
        if (!remove) {
            status.MarkFound(page_kind::kMouseTricks);
            continue;
        }
        // Writing VT_NULL detaches the handler. The status is marked only when the write succeeds,
        // so a handler that stays is not reported as turned off.
        VARIANT none;
        ::VariantInit(&none);
        V_VT(&none) = VT_NULL;
        if (SUCCEEDED((target->*handler.put)(none)))
            status.MarkTurnedOff(page_kind::kMouseTricks);
    }
}

} // namespace

void TakeMouseHandlers(IHTMLElement* element, bool remove, CPageStatusMasks& status)
{
    TakeHandlers(element, remove, status);
}

void TakeMouseHandlers(IHTMLDocument2* document, bool remove, CPageStatusMasks& status)
{
    TakeHandlers(document, remove, status);
}
