// What the scenario parser's files share with each other, and nobody else includes: the
// line loop in scenario_parser.cpp hands page lines to the definitions and every other
// line to the command checks.
#pragma once

#include "scenario.h"
#include "scenario_parser.h"

#include <string>
#include <utility>
#include <vector>

namespace browser {

[[noreturn]] inline void Fail(int line, const std::string& message) { throw ScenarioError(line, message); }

// The page and style sheet definitions (scenario_definitions.cpp); tokens[0] is the verb.
PageDef ParsePageHeader(const std::vector<Token>& tokens, int line);
void AddElements(PageDef& page, const std::vector<Token>& tokens, int line);
HandlerDef ParseHandler(const std::vector<Token>& tokens, int line);
PrivacyRecordDef ParsePrivacyRecord(const std::vector<Token>& tokens, int line);
// A style sheet's address and the imports as written.
std::pair<std::string, std::vector<std::string>> ParseStyleSheet(const std::vector<Token>& tokens, int line);

// The arguments of a command line, checked before anything runs (scenario_command_check.cpp,
// and scenario_expect_check.cpp for `expect`).
void CheckCommand(const Command& command);
void CheckExpect(const Command& command);

} // namespace browser
