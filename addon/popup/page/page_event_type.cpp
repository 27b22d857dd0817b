/*
 * Maps event type names to codes by a linear search of a fixed table. A name not found, even an
 * empty one, gives kEventOther and not kEventNone, so callers still see that an event is under
 * way: "Click" gives 5, "keydown" gives 1.
 */
#include "popup/page/page_event_type.h"

#include "foundation/no_case.h"

PageEventType PageEventTypeOf(const std::string& type)
{
    static const struct {
        const char* name;
        PageEventType code;
    } kTypes[] = {
        {"load", kEventLoad},           {"beforeunload", kEventBeforeUnload},
        {"unload", kEventUnload},       {"click", kEventClick},
        {"resize", kEventResize},       {"message", kEventMessage},
        {"mouseover", kEventMouseOver}, {"mousemove", kEventMouseMove},
        {"mousedown", kEventMouseDown}, {"MenuExtUnknown", kEventMenuExtUnknown},
        {"error", kEventError},
    };
    for (const auto& entry : kTypes) {
        if (EqualsNoCase(type, entry.name))
            return entry.code;
    }
    return kEventOther;
}
