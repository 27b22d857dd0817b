// One record of the suppressed-popup log as read back, every field as the text stored in
// the file; a field the record lacks reads as empty.
#pragma once

#include <string>

struct CLogFileRecord {
    std::string time;     // seconds since 1970-01-01 00:00 UTC, in decimal
    std::string category; // the category's name
    std::string origin;
    std::string destination;
    std::string width;  // 8 digits; "00000000" when unknown
    std::string height; // 8 digits; "00000000" when unknown
};
