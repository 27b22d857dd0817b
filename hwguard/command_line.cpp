/*
 * Splits a command line into tokens at blanks outside double quotes and returns all but the first,
 * which is the program name.
 */
#include "command_line.h"

namespace hwguard {
namespace {

bool IsBlank(char c)
{
    // Zero is left out so that skipping blanks stops at the terminator.
    return c > 0 && c <= ' ';
}

// Reads one token starting at `p`; returns the position after it.
const char* NextToken(const char* p, std::string& token)
{
    token.clear();
    bool quoted = false;
    for (; *p && (quoted || !IsBlank(*p)); ++p) {
        if (*p == '"')
            quoted = !quoted;
        else
            token += *p;
    }
    // Stops on a blank or the terminator; an unclosed quote runs to the end of the line.
    return p;
}

} // namespace

std::vector<std::string> ParametersOf(const char* commandLine)
{
    std::vector<std::string> parameters;
    if (!commandLine)
        return parameters;
    const char* p = commandLine;
    std::string token;
    bool programName = true;
    for (;;) {
        while (IsBlank(*p))
            ++p;
        // Tested after the blanks, so trailing ones add no empty parameter.
        if (!*p)
            break;
        p = NextToken(p, token);
        if (programName)
            programName = false;
        else
            parameters.push_back(token);
    }
    return parameters;
}

} // namespace hwguard
