/*
 * Turns one popup verdict into a single line of text and passes it to the trace.
 */
#include "popup/decision/verdict_trace.h"

#include "foundation/trace.h"
#include "popup/decision/popup_category.h"

#include <cstdio>

std::string VerdictLine(unsigned identity, const char* source, const char* verdict, DWORD category,
                        const std::string& origin, const std::string& destination)
{
    char head[32];
    std::snprintf(head, sizeof head, "%x  (%s) ", identity, source);
    std::string line = std::string(head) + verdict + " type " + CategoryName(category);
    // The limit counts address characters only: an origin of 400 drops both addresses, while 250
    // plus 200 makes 450 and drops just the destination.
    if (origin.size() < kTraceAddressLimit) {
        line += ", Origin Page " + origin;
        if (origin.size() + destination.size() < kTraceAddressLimit)
            line += ", Dest Page " + destination;
    }
    return line + "\r\n";
}

void TraceVerdict(unsigned identity, const char* source, const char* verdict, DWORD category,
                  const std::string& origin, const std::string& destination)
{
    // Passed through "%s" because an address may contain percent signs, which a format string
    // would interpret.
    Trace("%s", VerdictLine(identity, source, verdict, category, origin, destination).c_str());
}
