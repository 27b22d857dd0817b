#include "popup/page/page_event_type.h"

#include <windows.h>

namespace {

bool EqualsNoCase(const std::string& a, const char* b)
{
    return ::lstrcmpiA(a.c_str(), b) == 0;
}

} // namespace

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
