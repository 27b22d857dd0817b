/*
 * Turns a badly shaped command line into a ScenarioError carrying that line's number. A check that
 * returns has held, as none of them gives back a verdict. Checks of a single token reach it
 * through Arg, so a missing argument is reported before anything is read, and a caller may look at
 * a position before it settles the count.
 */
#include "scenario_line_checker.h"

#include "scenario_parser_parts.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace browser {

const Token& LineChecker::Arg(std::size_t i) const
{
    if (i >= m_command.args.size())
        Fail(m_command.line, "'" + m_command.verb + "' needs more arguments");
    return m_command.args[i];
}

void LineChecker::CountBetween(std::size_t low, std::size_t high) const
{
    if (Count() < low)
        Fail(m_command.line, "'" + m_command.verb + "' needs more arguments");
    if (Count() > high)
        Fail(m_command.line, "'" + m_command.verb + "' has too many arguments");
}

void LineChecker::Number(std::size_t i) const
{
    long long value = 0;
    if (!ParseNumber(Arg(i).text, value))
        Fail(m_command.line, "'" + Arg(i).text + "' is not a number");
}

void LineChecker::Quoted(std::size_t i) const
{
    if (!Arg(i).quoted)
        Fail(m_command.line, "expected a \"quoted\" text, found '" + Arg(i).text + "'");
}

void LineChecker::OneOf(std::size_t i, std::initializer_list<const char*> words) const
{
    // A quoted token never matches, so a word in quotes stays plain text and is not taken for a
    // keyword.
    for (const char* word : words)
        if (Arg(i).text == word && !Arg(i).quoted)
            return;
    std::string list;
    for (const char* word : words)
        list += (list.empty() ? "" : "|") + std::string(word);
    Fail(m_command.line, "expected " + list + ", found '" + Arg(i).text + "'");
}

void LineChecker::ElementRef(std::size_t i) const
{
    const std::string& text = Arg(i).text;
    // The shortest valid reference is two characters, such as `#a`; a lone '#' names nothing.
    if (text.size() < 2 || text[0] != '#' || Arg(i).quoted)
        Fail(m_command.line, "expected #ID, found '" + text + "'");
}

void LineChecker::PictureName(std::size_t i) const
{
    Quoted(i);
    const std::string& name = Arg(i).text;
    const bool plain = !name.empty() && name.size() <= 64 &&
                       std::all_of(name.begin(), name.end(), [](unsigned char c) {
                           // The parameter is unsigned char because isalnum is undefined for
                           // negative values, which bytes above 127 can have as plain char.
                           return std::isalnum(c) || c == '-' || c == '_';
                       });
    if (!plain)
        Fail(m_command.line, "a picture name has letters, digits, '-' and '_' only, found '" + name + "'");
}

void LineChecker::ValueSpec(std::size_t i) const
{
    // The name may be bare or quoted; it only has to exist. From i = 0, `NAME delete` makes two
    // arguments and `NAME dword 5` three.
    Arg(i);
    OneOf(i + 1, {"dword", "string", "delete"});
    const std::string& type = Arg(i + 1).text;
    if (type == "delete") {
        CountBetween(i + 2, i + 2);
        return;
    }
    CountBetween(i + 3, i + 3);
    if (type == "dword")
        Number(i + 2);
    else
        Quoted(i + 2);
}

} // namespace browser
