#include "foundation/no_case.h"

#include <gtest/gtest.h>

namespace {

TEST(NoCase, FoldsAsciiLettersOnly)
{
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"IEFrame", "ieframe", true},
        {"MenuExtUnknown", "menuextunknown", true},
        {"a[b", "A{B", false},           // '[' and '{' lie 0x20 apart like the letters, but are none
        {"\xC4rger", "\xE4rger", false}, // beyond ASCII nothing is folded
        {"\x82\x60", "\x82\x60", true},
        {"abc", "abcd", false},
        {"", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

TEST(NoCase, WideTextAgainstAnAsciiName)
{
    EXPECT_TRUE(EqualsNoCase(std::wstring_view(L"object"), "OBJECT"));
    EXPECT_TRUE(EqualsNoCase(std::wstring_view(L"NoScript"), "NOSCRIPT"));
    EXPECT_FALSE(EqualsNoCase(std::wstring_view(L"OBJECTS"), "OBJECT"));
    EXPECT_FALSE(EqualsNoCase(std::wstring_view(L"EMBE"), "EMBED"));
    // A character whose low byte is a letter is no letter.
    EXPECT_FALSE(EqualsNoCase(std::wstring_view(L"\x0145MBED"), "EMBED"));
    EXPECT_TRUE(EqualsNoCase(std::wstring_view(L""), ""));
}

TEST(NoCase, PrefixesAndParts)
{
    EXPECT_TRUE(StartsWithNoCase("JavaScript:void(0)", "javascript:"));
    // The text ends before the prefix does, which has to count as no match.
    EXPECT_FALSE(StartsWithNoCase("java", "javascript:"));
    // An empty prefix matches, just as an empty part does further down.
    EXPECT_TRUE(StartsWithNoCase("anything", ""));
    EXPECT_TRUE(ContainsNoCase("res://C:\\WINDOWS\\SHDOCLC.DLL/dnserror.htm", "shdoclc.dll"));
    EXPECT_FALSE(ContainsNoCase("res://browselc.dll/x", "shdoclc.dll"));
    EXPECT_TRUE(ContainsNoCase("x", ""));
    // The byte 0xC4 passes through unchanged between two letters that are lowered.
    EXPECT_EQ(AsciiLower("A\xC4Z"), "a\xC4z");
}

// The fast search over a lower-cased text must agree with ContainsNoCase everywhere,
// including the places where a first letter repeats or sits too close to the end.
TEST(NoCase, ALowerCasedTextFindsWhatContainsFinds)
{
    const struct {
        const char* text;
        const char* part;
    } cases[] = {
        {"www.ads.example", "ADS."},        {"www.ads.example", ".Example"}, {"aab", "ab"},
        {"abab", "bab"},                    {"www.ads.example", "adz"},      {"abc", "abcd"},
        {"ab", "b"},                        {"ab", "ba"},                    {"", "a"},
        {"anything", ""},                   {"\xe4rger", "\xC4rger"},        {"x[y", "X{Y"},
    };
    for (const auto& c : cases) {
        const std::string lower = AsciiLower(c.text);
        EXPECT_EQ(LowerTextContainsNoCase(lower, c.part), ContainsNoCase(c.text, c.part)) << c.text << " / " << c.part;
    }
    EXPECT_TRUE(LowerTextContainsNoCase("www.ads.example", "ADS."));
    EXPECT_FALSE(LowerTextContainsNoCase("ab", "ba"));
}

} // namespace
