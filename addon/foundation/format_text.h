// Filling the places of texts: FormatText for the add-on's own printf formats written in the
// code, FillPlaceholders for the texts of the string table and of dialog templates.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The format filled with the arguments; "" when the format is malformed. The format is a
// literal of the code with arguments matching it; a text loaded from the resources goes to
// FillPlaceholders instead.
std::string FormatText(const char* format, ...);

// The text with its places ("%s", or "%u" and "%d" for a number the caller gives as digits)
// filled in order by values, each taken as it is: a name or an address from outside is never
// read as a format, and a "%" elsewhere in the text is kept. Places past the last value stay
// as they are, values past the last place are dropped. valueStarts, when given, receives
// where each value placed begins in the result.
std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values,
                             std::vector<size_t>* valueStarts = nullptr);
