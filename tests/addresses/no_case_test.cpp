/*
 * Checks the case-insensitive helpers for equality, prefix, substring and lowering, with the
 * stress on bytes that must not be folded and on empty or short input.
 */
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

} // namespace
