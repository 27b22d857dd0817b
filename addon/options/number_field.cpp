/*
 * Reads a decimal number digit by digit and gives up at the first character or value that does not
 * fit.
 */
#include "options/number_field.h"

std::optional<DWORD> ParseNumberInRange(const std::string& text, DWORD maximum)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    const size_t last = text.find_last_not_of(' ');
    unsigned long long value = 0;
    for (size_t i = first; i <= last; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        // The value was at most maximum before this step, so ten times it plus a digit fits in 64
        // bits. With maximum 100, "1000" fails at its fourth digit.
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Past the maximum it stays past it, however many digits follow.
        if (value > maximum)
            return std::nullopt;
    }
    return static_cast<DWORD>(value);
}
