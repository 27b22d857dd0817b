#include "dialogs/locale_text_rules.h"

#include <gtest/gtest.h>

TEST(LocaleTextRules, HtmlTitleBetweenTheTagsTrimmed)
{
    const struct {
        const char* html;
        const char* title;
    } cases[] = {
        {"<HTML><TITLE>Find</TITLE></HTML>", "Find"},
        {"<TITLE id=dialogTitle>\r\n\t Suchen \r\n</TITLE>", "Suchen"},
        {"<TITLE>  </TITLE>", ""},
        {"<title>Find</title>", ""},             // the tags are matched in their exact case
        {"</TITLE> <TITLE>Find", ""},            // wrong order
        {"<TITLE Find</TITLE>", ""},             // no ">" before the end tag
        {"<TITLE>Find", ""},
        {"", ""},
    };
    for (const auto& each : cases)
        EXPECT_EQ(HtmlResourceTitle(each.html), each.title) << each.html;
}

TEST(LocaleTextRules, HomePageQuestionGivesItsLongerSide)
{
    // The introduction before the placeholder keeps its trailing blank; a placeholder near
    // the start gives what follows it; a tie goes to the part before.
    EXPECT_EQ(HomePageMessagePart("Would you like to set your home page to \"%s\"?"),
              "Would you like to set your home page to ");
    EXPECT_EQ(HomePageMessagePart("\"%s\" soll als Startseite verwendet werden?"),
              " soll als Startseite verwendet werden?");
    EXPECT_EQ(HomePageMessagePart("ab\"%s\"cd"), "ab");
    EXPECT_EQ(HomePageMessagePart("Set home page to %s?"), std::nullopt);
    EXPECT_EQ(HomePageMessagePart(""), std::nullopt);
}
