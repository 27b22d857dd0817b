// printf-style formatting into a string, for the texts of the string table that carry
// %s and %u places.
#pragma once

#include <string>

// The format filled with the arguments; "" when the format is malformed. The caller passes
// arguments matching the format, which is the add-on's own string.
std::string FormatText(const char* format, ...);
