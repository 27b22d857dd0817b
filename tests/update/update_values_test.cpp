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

// A pending program's path names the version it must be the maker's program of.
TEST(UpdateValues, AnUpgradeProgramsNameGivesItsVersion)
{
    EXPECT_EQ(UpgradeProgramName("3.2"), "AdWardenUpgrade.3.2.exe");
    EXPECT_EQ(UpgradeVersionOf("C:\\share\\AdWardenUpgrade.3.2.0.1.exe"), "3.2.0.1");
    EXPECT_EQ(UpgradeVersionOf("Z:/share/adwardenupgrade.4.EXE"), "4");
    for (const char* bad : {"C:\\share\\AdWardenUpgrade..exe", "C:\\AdWardenUpgrade.3.2.exe\\x.exe",
                            "C:\\Other.3.2.exe", "C:\\AdWardenUpgrade.3 2.exe", "AdWardenUpgrade.3.2.com", ""})
        EXPECT_FALSE(UpgradeVersionOf(bad)) << bad;
}

TEST(UpdateValues, HexTextsAndAuthenticityCodes)
{
    EXPECT_EQ(ParseHexBytes(" 00fFa1 "), (std::vector<std::uint8_t>{0x00, 0xFF, 0xA1}));
    for (const char* bad : {"", "abc", "0g", "00 11", "0x11"})
        EXPECT_FALSE(ParseHexBytes(bad)) << bad;
    EXPECT_EQ(AuthenticityCode("Adwarden Labs:12ab:cd"), "12ab:cd");
    EXPECT_EQ(AuthenticityCode(":"), "");
    EXPECT_FALSE(AuthenticityCode("Adwarden Labs"));
    EXPECT_EQ(MakerStatement("3.2"), "Adwarden Labs 3.2");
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
