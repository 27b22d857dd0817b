#include "guard/publisher_help_address.h"

#include <gtest/gtest.h>

#include <string>

TEST(PublisherHelpAddress, EveryValueEscapedWhole)
{
    PublisherHelpFacts facts;
    facts.publisher = "Evil \"Corp\" & Sons";
    facts.program = "Helper=1?#";
    facts.page = "http://host/page?a=1&b=2#top";
    facts.download = "http://host/x.cab#Version=1,0";
    EXPECT_EQ(PublisherHelpAddress("http://www.adwarden.example/", facts),
              "http://www.adwarden.example/publisherhelp.html"
              "?publisher=Evil%20%22Corp%22%20%26%20Sons"
              "&program=Helper%3D1%3F%23"
              "&webpage=http%3A%2F%2Fhost%2Fpage%3Fa%3D1%26b%3D2%23top"
              "&download=http%3A%2F%2Fhost%2Fx.cab%23Version%3D1%2C0"
              "&ns=");
}

TEST(PublisherHelpAddress, SiteFolderAndScripting)
{
    PublisherHelpFacts facts;
    facts.scriptingOff = true;
    const struct {
        const char* site;
        const char* address;
    } cases[] = {
        {"http://h/help", "http://h/help/publisherhelp.html?publisher=&program=&webpage=&download=&ns=1"},
        {"http://h/", "http://h/publisherhelp.html?publisher=&program=&webpage=&download=&ns=1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PublisherHelpAddress(c.site, facts), c.address) << c.site;
}

TEST(PublisherHelpAddress, EscapeKeepsOnlyUnreservedBytes)
{
    const struct {
        std::string value;
        std::string escaped;
    } cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"100% + more", "100%25%20%2B%20more"},
        {std::string("a\0b", 3), "a%00b"},
        {"\xE9\xFF\r\n", "%E9%FF%0D%0A"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeQueryValue(c.value), c.escaped) << c.value;
    const std::string escaped = EscapeQueryValue(std::string(5000, '&'));
    EXPECT_EQ(escaped.size(), 15000u);
    EXPECT_EQ(escaped.find('&'), std::string::npos);
}
