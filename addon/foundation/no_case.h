// The add-on's one way of comparing texts without regard to case: byte by byte, with only
// the ASCII letters folded. Addresses, window classes, event and category names are all
// compared this way; bytes from 0x80 up (the lead bytes of double-byte characters among
// them) are compared as they are, whatever the user's code page.
#pragma once

#include <string>
#include <string_view>

bool EqualsNoCase(std::string_view a, std::string_view b) noexcept;
// A wide text as a page gives it (a tag name) against a name of ours in ASCII, without
// converting the text first: characters beyond ASCII never equal a letter of the name.
bool EqualsNoCase(std::wstring_view text, std::string_view asciiName) noexcept;
bool StartsWithNoCase(std::string_view text, std::string_view prefix) noexcept;
bool ContainsNoCase(std::string_view text, std::string_view part) noexcept;
// ContainsNoCase for a text already given as AsciiLower gives it: the fast form for one
// text searched for many parts (a list match runs every pattern of a list over one address).
bool LowerTextContainsNoCase(std::string_view lowerText, std::string_view part) noexcept;
std::string AsciiLower(std::string_view text);
char AsciiLowerChar(char c) noexcept;
