/*
 * Recognizes script and source addresses by prefix, then by a marker character followed by the
 * present address.
 */
#include "popup/page/script_address.h"

#include "foundation/no_case.h"

bool IsScriptAddress(const std::string& address, const std::function<std::string()>& presentAddress)
{
    if (address.empty() || StartsWithNoCase(address, "javascript:") || StartsWithNoCase(address, "vbscript:") ||
        StartsWithNoCase(address, "view-source:"))
        return true;
    const size_t marker = address.find('\x01');
    if (marker == std::string::npos)
        return false;
    // The clamp matters when the marker is the last character: compare throws for a start beyond
    // the end.
    return address.compare(std::min(marker + 2, address.size()), std::string::npos, presentAddress()) == 0;
}
