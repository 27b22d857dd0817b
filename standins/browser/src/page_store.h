// The pages of the scenario, by address; fixed before the first window opens.
#pragma once

#include "scenario.h"

#include <string>
#include <vector>

namespace browser {

class CPageStore {
public:
    static void Set(const Scenario* scenario) noexcept;
    // The page description for an address (also found with or without a final '/');
    // null for an address the scenario does not describe (served as an empty document).
    static const PageDef* Find(const std::string& url);
    // What the style sheet at that address imports, as written; empty when it imports
    // nothing or is not described.
    static std::vector<std::string> StyleSheetImports(const std::string& url);
};

} // namespace browser
