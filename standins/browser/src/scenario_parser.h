// Reads the scenario language. Every line is checked here, before anything runs,
// so a malformed line fails the run with its number and nothing is ignored.
#pragma once

#include "scenario.h"

#include <stdexcept>
#include <string>

namespace browser {

class ScenarioError : public std::runtime_error {
public:
    ScenarioError(int line, const std::string& message);
    int Line() const noexcept { return m_line; }

private:
    int m_line;
};

// Splits one line into tokens: bare words, "quoted text" with the escapes \" \\ \n \r \t,
// and mixtures such as href="a b" (one token). Throws ScenarioError on a bad quote.
std::vector<Token> Tokenize(const std::string& line, int lineNumber);

// Parses a number written in decimal or 0x-hexadecimal; false when it is not one.
bool ParseNumber(const std::string& text, long long& value);

Scenario ParseScenario(const std::string& text);

} // namespace browser
