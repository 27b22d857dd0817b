// A site pattern of a zone mapping and where the browser keeps it under
// ZoneMap\Domains: the registered domain (its last two labels) is a key, the labels
// before it a sub-key ("www", "*.shop"), and the value named by the scheme ("*" for any)
// holds the zone.
//
//   "*.example.com"             -> key "example.com",             value "*"
//   "https://www.example.com/"  -> key "example.com\www",         value "https"
//   "http://*.shop.example.com" -> key "example.com\*.shop",      value "http"
//
// A value on the domain key itself covers the domain and every server in it, which is
// why it reads back as "*.example.com". Addresses by number (kept under ZoneMap\Ranges by
// the browser) are not taken.
#pragma once

#include <optional>
#include <string>

namespace zones {

struct ZonePattern {
    std::string scheme;    // lower case; "*" for any
    std::string domain;    // lower case, the key under Domains
    std::string subdomain; // lower case, empty or the sub-key under the domain's key
};

// The mapping a pattern names, or nothing when it is no pattern the browser takes.
std::optional<ZonePattern> ParseZonePattern(const std::string& text);

// The pattern as the browser lists it.
std::string FormatZonePattern(const ZonePattern& pattern);

} // namespace zones
