#include "foundation/no_case.h"

#include <algorithm>

char AsciiLowerChar(char c) noexcept
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

namespace {

bool SameLetter(char a, char b) noexcept
{
    return AsciiLowerChar(a) == AsciiLowerChar(b);
}

} // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) noexcept
{
    // With the sizes equal, a prefix match covers the whole text.
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

bool EqualsNoCase(std::wstring_view text, std::string_view asciiName) noexcept
{
    return text.size() == asciiName.size() &&
           std::equal(text.begin(), text.end(), asciiName.begin(), [](wchar_t wide, char narrow) {
               return wide < 0x80 && SameLetter(static_cast<char>(wide), narrow);
           });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) noexcept
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), SameLetter);
}

bool ContainsNoCase(std::string_view text, std::string_view part) noexcept
{
    // An empty part is found in any text except an empty one, where begin already equals end.
    return std::search(text.begin(), text.end(), part.begin(), part.end(), SameLetter) != text.end();
}

bool LowerTextContainsNoCase(std::string_view lowerText, std::string_view part) noexcept
{
    if (part.empty())
        return true;
    const char first = AsciiLowerChar(part.front());
    const std::string_view rest = part.substr(1);
    // The library's find looks for the first letter with memchr; most places are passed over there.
    for (size_t at = lowerText.find(first); at != std::string_view::npos && lowerText.size() - at >= part.size();
         at = lowerText.find(first, at + 1)) {
        if (StartsWithNoCase(lowerText.substr(at + 1), rest))
            return true;
    }
    return false;
}

std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLowerChar);
    return lower;
}
