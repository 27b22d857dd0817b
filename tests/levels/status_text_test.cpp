/*
 * Checks the text that describes a page's state, and the pictures that go beside its lines. The
 * facts hold a level, the turned-off mask, the found mask and the disabled flag. StatusText is
 * compared as a whole string, ElementList for its names and their order, and BuildStatusReport for
 * line numbers that must fit its own text.
 */
#include "levels/status_text.h"

#include <gtest/gtest.h>

namespace {

constexpr char kTurnedOff[] = "AdWarden turned off the following elements on this page:\r\n";
constexpr char kLeftAlone[] = "AdWarden found, but left alone, the following elements on this page:\r\n";

TEST(StatusText, TextsOfThePageStates)
{
    struct Case {
        const char* name;
        PageStatusFacts facts;
        std::string text;
    };
    // A found element is left out of the second list when it was also turned off, except cookies.
    // With 0x1001 off and 0x1005 found, Flash (0x1) appears once, the marquee (0x4) only as left
    // alone, and cookies (0x1000) twice.
    const Case cases[] = {
        {"nothing found", {0, 0, 0, false}, "No suspect content was found on this page."},
        {"nothing found while disabled", {0, 0, 0, true}, "(AdWarden is Disabled)"},
        {"scripts with NOSCRIPT", {2, 0x80000080, 0, false}, std::string(kTurnedOff) + "\r\nScript(s) with NOSCRIPT\r\n"},
        {"NOSCRIPT is never left alone", {1, 0, 0x80000080, false}, std::string(kLeftAlone) + "\r\nScript(s)\r\n"},
        {"cookies in both lists",
         {2, 0x1001, 0x1005, false},
         std::string(kTurnedOff) + "\r\nFlash movies(s)\r\n\r\nCookie(s)\r\n" + "\r\n" + kLeftAlone +
             "\r\nText marquee(s)\r\n\r\nCookie(s)\r\n"},
        {"disabled, blank line before the list",
         {1, 0, 0x400, true},
         std::string("(AdWarden is Disabled)\r\n\r\n") + kLeftAlone + "\r\nMeta refresh\r\n"},
        {"turned off covers found", {2, 0x2, 0x2, false}, std::string(kTurnedOff) + "\r\nScript timer(s)\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StatusText(c.facts), c.text);
    }
}

TEST(StatusText, EveryElementHasItsNameInBitOrder)
{
    EXPECT_EQ(ElementList(0x7FFF),
              "\r\nFlash movies(s)\r\n\r\nScript timer(s)\r\n\r\nText marquee(s)\r\n\r\nActiveX control(s)\r\n"
              "\r\nJava applet(s)\r\n\r\nScript mouse trick(s)\r\n\r\nUseless warning dialogs(s)\r\n"
              "\r\nScript(s)\r\n\r\nPopup(s)\r\n\r\nAnimated image(s)\r\n\r\nMeta refresh\r\n"
              "\r\nAutomatic resize\r\n\r\nCookie(s)\r\n\r\nBackground sound\r\n\r\nImage(s)\r\n");
    EXPECT_EQ(ElementList(0), "");
    // The top bit has no line of its own; it only changes the wording of the scripts line in the
    // turned-off list.
    EXPECT_EQ(ElementList(0x80000000), "");
}

// Each picture sits on its element's line: off pictures for the turned-off list, found
// pictures for the left-alone list.
TEST(StatusText, PicturesBesideTheirLines)
{
    const StatusReport report = BuildStatusReport({2, 0x1001, 0x1005, true});
    struct Expected {
        const char* line;
        int image;
    };
    const Expected expected[] = {
        {"Flash movies(s)", 8}, {"Cookie(s)", 16}, {"Text marquee(s)", 21}, {"Cookie(s)", 15}};
    ASSERT_EQ(report.pictures.size(), std::size(expected));
    std::vector<std::string> lines;
    size_t start = 0;
    // Blank lines are kept as empty entries, because the picture line numbers count them, from
    // zero.
    for (size_t end; (end = report.text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(report.text.substr(start, end - start));
    for (size_t k = 0; k < std::size(expected); ++k) {
        SCOPED_TRACE(k);
        // The cast turns a negative line number into a huge one, so this single check guards both
        // ends before the lookup below.
        ASSERT_LT(static_cast<size_t>(report.pictures[k].line), lines.size());
        EXPECT_EQ(lines[report.pictures[k].line], expected[k].line);
        EXPECT_EQ(report.pictures[k].image, expected[k].image);
    }
    EXPECT_TRUE(BuildStatusReport({0, 0, 0, false}).pictures.empty());
}

} // namespace
