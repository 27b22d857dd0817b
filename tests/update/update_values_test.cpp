// The settings file's value rules as plain functions.
#include "update/update_values.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct DwordCase {
    const char* text;
    std::optional<DWORD> expected;
};

TEST(UpdateValues, DwordDataIsHexAfterThePrefixAndDecimalOtherwise)
{
    const DwordCase cases[] = {
        {"0x1F", 31u},
        {"0X1f", 31u},
        {" 5", 5u},
        {"\t\r\n 42", 42u},
        {"7 ", 7u},
        {"0", 0u},
        {"4294967295", 0xFFFFFFFFu},
        {"0xFFFFFFFF", 0xFFFFFFFFu},
        {"0x00000000000000001", 1u},
        {"0x", std::nullopt},   // too short for hex: read as decimal, and "x" is no digit
        {" 0x", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"4294967296", std::nullopt},
        {"0x100000000", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"12abc", std::nullopt},
        {"0x1G", std::nullopt},
        {"1 2", std::nullopt},
        {"1F", std::nullopt},
    };
    for (const DwordCase& c : cases)
        EXPECT_EQ(ParseDwordData(c.text), c.expected) << '"' << c.text << '"';
}

TEST(UpdateValues, OfferMinutesAreANonNegativeDecimal)
{
    const DwordCase cases[] = {
        {"0", 0u}, {" 15", 15u}, {"+3", 3u}, {"2147483647", 2147483647u},
        {"2147483648", std::nullopt}, {"-5", std::nullopt}, {"", std::nullopt},
        {"ten", std::nullopt}, {"0x10", std::nullopt}, {"5m", std::nullopt},
    };
    for (const DwordCase& c : cases)
        EXPECT_EQ(ParseOfferMinutes(c.text), c.expected) << '"' << c.text << '"';
}

TEST(UpdateValues, OwnVersionComparesTheFileVersionsDigitsAndDots)
{
    EXPECT_EQ(PlainVersion("3, 1, 0, 12 (beta)"), "31012");
    EXPECT_EQ(PlainVersion("v3.1.0.12 (build 7)"), "3.1.0.127");
    EXPECT_EQ(PlainVersion("3.1.0.12"), "3.1.0.12");
    EXPECT_TRUE(IsOwnVersion("3.1.0.12", "3.1.0.12"));
    EXPECT_TRUE(IsOwnVersion("v3.1 build", "3.1"));
    EXPECT_FALSE(IsOwnVersion("3.1.0.12", "3.1.0.13"));
    EXPECT_FALSE(IsOwnVersion("3.1.0.12", "3.1.0.12 "));
    EXPECT_FALSE(IsOwnVersion("", "1"));
    EXPECT_TRUE(IsOwnVersion("", ""));
}

TEST(UpdateValues, OnlyDigitsAndDotsMayNameAnUpgradeProgram)
{
    EXPECT_TRUE(IsPlainVersion("3.2.0.1"));
    EXPECT_TRUE(IsPlainVersion("4"));
    for (const char* bad : {"", "3.2 ", "..\\..\\evil", "3/2", "3.2:x", "a"})
        EXPECT_FALSE(IsPlainVersion(bad)) << '"' << bad << '"';
}

TEST(UpdateValues, OnlyTheAddonsKeyAndKeysBelowItMayBeWritten)
{
    for (const char* own : {"Software\\AdWarden", "SOFTWARE\\adwarden", "Software\\AdWarden\\Levels",
                            "Software\\AdWarden\\"})
        EXPECT_TRUE(IsAddonKey(own)) << own;
    for (const char* foreign : {"Software\\Microsoft\\Internet Explorer\\Main", "Software\\AdWardenX",
                                "Software\\AdWarde", "\\Software\\AdWarden", "Software", ""})
        EXPECT_FALSE(IsAddonKey(foreign)) << foreign;
}

} // namespace
