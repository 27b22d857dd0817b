// Small text helpers shared by the scenario runner's commands and expectations.
#pragma once

#include "scenario.h"
#include "scenario_parser.h"

#include <string>

namespace browser {

// A token the parser has already checked to be a number.
inline long long Number(const Token& token)
{
    long long value = 0;
    ParseNumber(token.text, value);
    return value;
}

inline std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// How often the part occurs in the text, occurrences not overlapping; 0 for an empty part.
inline std::size_t CountOccurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); !part.empty() && at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

} // namespace browser
