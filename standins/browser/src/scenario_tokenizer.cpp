// Splitting a scenario line into tokens, and the numbers written in them.
#include "scenario_parser_parts.h"

#include <cctype>

namespace browser {

// Reads an optional minus, then decimal digits or 0x and hex digits, and fails on a stray
// character anywhere. "-0x10" gives -16; "12a" fails. On failure value keeps what the caller had
// in it.
bool ParseNumber(const std::string& text, long long& value)
{
    if (text.empty())
        return false;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '-') {
        negative = true;
        i = 1;
    }
    int base = 10;
    // Asks for at least one character after the prefix. A bare "0x" is therefore read as decimal
    // and rejected at the x.
    if (text.size() > i + 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size())
        return false;
    unsigned long long result = 0;
    for (; i < text.size(); ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        int digit;
        if (std::isdigit(c))
            digit = c - '0';
        else if (base == 16 && std::isxdigit(c))
            digit = std::tolower(c) - 'a' + 10;
        else
            return false;
        result = result * base + digit;
        // Testing after each digit keeps the sum from wrapping: at most 0xFFFFFFFF times 16 plus
        // 15 still fits in 64 bits. The minus is applied last, so the range is -4294967295 to
        // 4294967295.
        if (result > 0xFFFFFFFFull)
            return false;
    }
    value = negative ? -static_cast<long long>(result) : static_cast<long long>(result);
    return true;
}

// Quotes may start in the middle of a word and do not split it: name="a b" is one token with text
// name=a b, quoted set and equals 4. An empty pair of quotes still yields a token, with empty
// text.
std::vector<Token> Tokenize(const std::string& line, int lineNumber)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i >= line.size())
            break;
        Token token;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
            if (line[i] != '"') {
                // Only the first equals sign outside quotes counts. The position is one in the
                // unquoted, unescaped text, not in the line.
                if (line[i] == '=' && token.equals == std::string::npos)
                    token.equals = token.text.size();
                token.text += line[i++];
                continue;
            }
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    token.text += c;
                    continue;
                }
                if (i >= line.size())
                    Fail(lineNumber, "a backslash ends the line");
                const char e = line[i++];
                switch (e) {
                case '"': token.text += '"'; break;
                case '\\': token.text += '\\'; break;
                case 'n': token.text += '\n'; break;
                case 'r': token.text += '\r'; break;
                case 't': token.text += '\t'; break;
                default: // any other backslash stands for itself (registry keys, paths)
                    token.text += '\\';
                    token.text += e;
                }
            }
            if (!closed)
                Fail(lineNumber, "unterminated quote");
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

} // namespace browser
