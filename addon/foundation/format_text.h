// printf-style formatting into a string, for the texts of the string table that carry
// %s and %u places.
#pragma once

#include <string>

// The format filled with the arguments; "" when the format is malformed. The caller passes
// arguments matching the format, which is the add-on's own string.
std::string FormatText(const char* format, ...);

// The text with its first "%s" replaced by value, which is taken as it is: a name or an
// address from outside is never read as a format.
std::string FillPlaceholder(std::string text, const std::string& value);
