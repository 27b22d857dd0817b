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

} // namespace browser
