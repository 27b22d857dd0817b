// The type of the DOM event a page is handling when it asks for a window: what the frame
// trackers report, what the page analysis reads from a document, and what the new-window
// decision weighs.
#pragma once

#include <string>

enum PageEventType : int {
    kEventNone = 0,
    kEventOther = 1,
    kEventLoad = 2,
    kEventBeforeUnload = 3,
    kEventUnload = 4,
    kEventClick = 5,
    kEventResize = 6,
    kEventMessage = 7,
    kEventMouseOver = 8,
    kEventMouseMove = 9,
    kEventMouseDown = 10,
    kEventMenuExtUnknown = 11,
    kEventShiftLink = 12, // a link clicked with Shift held and no event: set by the click analysis
    kEventError = 13,
};

// The code of an event type name ("load", "click" ...), compared without regard to case;
// kEventOther for any name not in the table.
PageEventType PageEventTypeOf(const std::string& type);
