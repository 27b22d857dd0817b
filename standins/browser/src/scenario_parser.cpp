// The scenario's line loop: it skips blanks and comments, keeps track of the page being
// described and hands each line to the definitions or to the command checks.
#include "scenario_parser.h"

#include "scenario_parser_parts.h"

#include <sstream>

namespace browser {

ScenarioError::ScenarioError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), m_line(line)
{
}

Scenario ParseScenario(const std::string& text)
{
    Scenario scenario;
    std::istringstream input(text);
    std::string line;
    int number = 0;
    // Points at the entry in scenario.pages between `page` and its `end`, and is null elsewhere,
    // which decides how a line is read.
    PageDef* page = nullptr;
    int pageLine = 0;
    while (std::getline(input, line)) {
        ++number;
        // getline splits at '\n' only, so a file with CRLF line ends leaves a '\r' on each line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::vector<Token> tokens = Tokenize(line, number);
        // A quoted first token gives an empty verb, so "page" in quotes cannot open a page; the
        // branches below turn the empty verb down.
        const std::string verb = tokens[0].quoted ? std::string() : tokens[0].text;
        if (page) {
            if (verb == "element")
                AddElements(*page, tokens, number);
            else if (verb == "on")
                page->handlers.push_back(ParseHandler(tokens, number));
            else if (verb == "privacy")
                page->privacyRecords.push_back(ParsePrivacyRecord(tokens, number));
            else if (verb == "end" && tokens.size() == 1)
                page = nullptr;
            else
                Fail(number, "inside a page only element, on, privacy and end are allowed");
            continue;
        }
        if (verb == "page") {
            PageDef parsed = ParsePageHeader(tokens, number);
            // Tested before the assignment below, which would silently replace the earlier
            // description.
            if (scenario.pages.count(parsed.url))
                Fail(number, "page " + parsed.url + " is described twice");
            // Copied first, because parsed, its url included, is moved into the map under this
            // key.
            const std::string url = parsed.url;
            page = &(scenario.pages[url] = std::move(parsed));
            pageLine = number;
            continue;
        }
        if (verb == "style-sheet") {
            auto sheet = ParseStyleSheet(tokens, number);
            // insert keeps the first entry and reports false for a repeated address. The message
            // takes the address from tokens, as sheet has been moved from.
            if (!scenario.styleSheets.insert(std::move(sheet)).second)
                Fail(number, "style sheet " + tokens[1].text + " is described twice");
            continue;
        }
        if (verb == "element" || verb == "on" || verb == "privacy" || verb == "end")
            Fail(number, "'" + verb + "' outside a page");
        Command command;
        command.line = number;
        command.verb = verb;
        // The verb is left out, so args[0] is the first word after it: `wait 50` gives one
        // argument, 50.
        command.args.assign(tokens.begin() + 1, tokens.end());
        command.source = line.substr(first);
        if (verb.empty())
            Fail(number, "a line cannot begin with a quoted text");
        // Throws on a malformed line, so just the commands that passed get into the list.
        CheckCommand(command);
        scenario.commands.push_back(std::move(command));
    }
    // Names the line where the page began, since the end of the text says nothing about which page
    // stayed open.
    if (page)
        Fail(pageLine, "page " + page->url + " has no 'end'");
    return scenario;
}

} // namespace browser
