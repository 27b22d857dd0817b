// Checks the arguments of one command line, failing with the line's number and a
// message that says what was expected.
#pragma once

#include "scenario.h"

#include <cstddef>
#include <initializer_list>

namespace browser {

class LineChecker {
public:
    explicit LineChecker(const Command& command) : m_command(command) {}

    std::size_t Count() const { return m_command.args.size(); }
    const Token& Arg(std::size_t i) const;
    void CountBetween(std::size_t low, std::size_t high) const;
    void Number(std::size_t i) const;
    void Quoted(std::size_t i) const;
    void OneOf(std::size_t i, std::initializer_list<const char*> words) const;
    void ElementRef(std::size_t i) const;
    // A picture's name becomes a file name beside the transcript: letters, digits, '-', '_'.
    void PictureName(std::size_t i) const;
    // `NAME dword N | NAME string "TEXT" | NAME delete` starting at i.
    void ValueSpec(std::size_t i) const;

private:
    const Command& m_command;
};

} // namespace browser
