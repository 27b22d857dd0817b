// An address taken apart. Plain values only, so the matching that works on them builds
// without the platform's headers as well.
#pragma once

#include "foundation/address_forms.h"

#include <cstdint>
#include <string>

struct UrlParts {
    int scheme = kSchemeUnknown;
    std::string host; // for file addresses the drive ("C:") or the UNC root ("//server/share")
    std::string path; // with whatever follows it (query, fragment); "/" separators for files
    std::uint16_t port = 0; // the platform's INTERNET_PORT, an unsigned 16-bit word
};
