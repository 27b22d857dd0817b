#include "scenario_parser.h"

#include <gtest/gtest.h>

namespace {

using browser::ActionKind;
using browser::ParseScenario;
using browser::ScenarioError;

TEST(ScenarioTokens, QuotesEscapesAndAttributeValues)
{
    // A raw string, so the backslashes reach the tokenizer as typed. The five tokens are on,
    // click, the quoted text, the href attribute and the bare path.
    const auto tokens = browser::Tokenize(R"(on click "a \"b\" \\ c\n\t" href="x y" \path\n)", 1);
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(tokens[2].text, "a \"b\" \\ c\n\t");
    EXPECT_TRUE(tokens[2].quoted);
    // The quotes around the value are gone, but the space inside them did not split the token.
    EXPECT_EQ(tokens[3].text, "href=x y");
    // Position of the '=': "href" takes 0 to 3. It marks where the name ends and the value begins.
    EXPECT_EQ(tokens[3].equals, 4u);
    EXPECT_FALSE(tokens[4].quoted);
    EXPECT_EQ(tokens[4].text, "\\path\\n"); // escapes only inside quotes
    const auto registry = browser::Tokenize(R"("Software\AdwardenTest\Band")", 1);
    // A backslash before a letter that forms no escape is kept, so registry paths can be written
    // with single ones. A key starting with a small n or t would need a doubled backslash, as \n
    // and \t are escapes.
    EXPECT_EQ(registry[0].text, "Software\\AdwardenTest\\Band");
}

TEST(ScenarioNumbers, DecimalHexAndRejects)
{
    struct Case {
        const char* text;
        bool ok;
        // The upper limit is that of a DWORD: 0xFFFFFFFF is accepted and 0x100000000, one more, is
        // refused.
        long long value;
    } cases[] = {{"0", true, 0},       {"255", true, 255},   {"0x1F", true, 31}, {"-3", true, -3},
                 {"0xFFFFFFFF", true, 0xFFFFFFFFll},      {"0x100000000", false, 0},
                 {"", false, 0},       {"12a", false, 0},    {"0x", false, 0}};
    for (const Case& c : cases) {
        // No row expects -99, so a success that stores nothing is noticed. After a refusal the
        // value is not looked at.
        long long value = -99;
        EXPECT_EQ(browser::ParseNumber(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(ScenarioParse, PagesHandlersAndCommands)
{
    const auto scenario = ParseScenario(
        "# comment\n"
        "setting Query dword 3\n"
        "page http://a/ title \"A page\" delay 200\n"
        "  element FRAME name=f src=http://b/\n"
        "  element input id=go type=button\n"
        "  on load open http://pop/ target=win width=300 height=200\n"
        "  on click #go alert \"Hi\"\n"
        "  on timer=500 close\n"
        "  on mouseover resize 640 480\n"
        "  on every=100 add div id=yl0 text=\"Ad Square\"\n"
        "end\n"
        "start http://a/\n"
        "expect transcript sequence \"x\" \"y\"\n");
    ASSERT_EQ(scenario.pages.count("http://a/"), 1u);
    const auto& page = scenario.pages.at("http://a/");
    EXPECT_EQ(page.title, "A page");
    EXPECT_EQ(page.delayMs, 200);
    ASSERT_EQ(page.elements.size(), 2u);
    EXPECT_EQ(page.elements[1].tag, "INPUT");
    EXPECT_EQ(page.elements[0].Attribute("src"), "http://b/");
    ASSERT_EQ(page.handlers.size(), 5u);
    EXPECT_EQ(page.handlers[0].action.kind, ActionKind::Open);
    EXPECT_EQ(page.handlers[0].action.target, "win");
    EXPECT_EQ(page.handlers[0].action.width, 300);
    EXPECT_EQ(page.handlers[1].elementId, "go");
    EXPECT_EQ(page.handlers[1].action.text, "Hi");
    EXPECT_EQ(page.handlers[2].event, "timer");
    EXPECT_EQ(page.handlers[2].timerMs, 500);
    EXPECT_EQ(page.handlers[3].action.kind, ActionKind::Resize);
    EXPECT_TRUE(page.handlers[4].interval);
    EXPECT_EQ(page.handlers[4].action.kind, ActionKind::AddElement);
    EXPECT_EQ(page.handlers[4].action.element.tag, "DIV");
    EXPECT_EQ(page.handlers[4].action.element.Attribute("id"), "yl0");
    EXPECT_EQ(page.handlers[4].action.element.Attribute("text"), "Ad Square");
    ASSERT_EQ(scenario.commands.size(), 3u);
    EXPECT_EQ(scenario.commands[1].verb, "start");
    EXPECT_EQ(scenario.commands[2].line, 13);
}

TEST(ScenarioParse, OpenRepeatedAndLengthenedForHostilePages)
{
    const auto scenario = ParseScenario(
        "page http://a/\n"
        "  on load open http://pop/ repeat=300\n"
        "  on load open http://pop/long? length=100000\n"
        "  on load open http://pop/already-longer length=5\n"
        "end\n");
    const auto& handlers = scenario.pages.at("http://a/").handlers;
    ASSERT_EQ(handlers.size(), 3u);
    EXPECT_EQ(handlers[0].action.repeat, 300);
    EXPECT_EQ(handlers[0].action.text, "http://pop/");
    // Without the option an address is opened once.
    EXPECT_EQ(handlers[1].action.repeat, 1);
    ASSERT_EQ(handlers[1].action.text.size(), 100000u);
    EXPECT_EQ(handlers[1].action.text.substr(0, 18), "http://pop/long?xx");
    EXPECT_EQ(handlers[1].action.text.find_first_not_of('x', 16), std::string::npos);
    // The length only pads: an address already longer than 5 is not cut.
    EXPECT_EQ(handlers[2].action.text, "http://pop/already-longer");

    // Each option gets a page of its own, so that each has to be refused by itself.
    for (const char* option : {"repeat=0", "repeat=10001", "repeat=many", "length=0", "length=2000000"}) {
        const std::string text = std::string("page http://a/\n  on load open http://x/ ") + option + "\nend\n";
        EXPECT_THROW(ParseScenario(text), ScenarioError) << option;
    }
}

TEST(ScenarioParse, RepeatedElementsAndPrivacyRecords)
{
    const auto scenario = ParseScenario(
        "page http://a/\n"
        "  element SPAN id=cell repeat=10000 text=x\n"
        "  element DIV id=last\n"
        "  privacy http://t/ 0x1\n"
        "end\n");
    const auto& page = scenario.pages.at("http://a/");
    ASSERT_EQ(page.elements.size(), 10001u);
    EXPECT_EQ(page.elements[9999].Attribute("text"), "x");
    EXPECT_FALSE(page.elements[0].HasAttribute("repeat"));
    EXPECT_EQ(page.elements[10000].Attribute("id"), "last");
    ASSERT_EQ(page.privacyRecords.size(), 1u);
    EXPECT_EQ(page.privacyRecords[0].url, "http://t/");
    EXPECT_EQ(page.privacyRecords[0].flags, 1u);

    for (const char* line : {"element P repeat=0", "element P repeat=10001", "element P repeat=x", "privacy http://t/",
                             "privacy http://t/ -1", "privacy http://t/ 1 2"}) {
        const std::string text = std::string("page http://a/\n  ") + line + "\nend\n";
        EXPECT_THROW(ParseScenario(text), ScenarioError) << line;
    }
    EXPECT_THROW(ParseScenario("privacy http://t/ 1\n"), ScenarioError);
}

TEST(ScenarioParse, StyleSheetsAndTheViewerRecorder)
{
    const auto scenario = ParseScenario(
        "style-sheet http://a/x.css import y.css import /z.css\n"
        "style-sheet http://a/y.css\n"
        "viewer-recorder \"%APPDATA%\\record.txt\"\n"
        "wait-for-file \"%APPDATA%\\record.txt\" \"view \" 3\n"
        "expect text \"AdWarden\" \"Unable\"\n");
    ASSERT_EQ(scenario.styleSheets.size(), 2u);
    EXPECT_EQ(scenario.styleSheets.at("http://a/x.css"), (std::vector<std::string>{"y.css", "/z.css"}));
    EXPECT_TRUE(scenario.styleSheets.at("http://a/y.css").empty());
    ASSERT_EQ(scenario.commands.size(), 3u);
    EXPECT_EQ(scenario.commands[0].verb, "viewer-recorder");
    EXPECT_EQ(scenario.commands[1].args[2].text, "3");
}

TEST(ScenarioParse, MalformedLinesFailWithTheirNumber)
{
    struct Case {
        const char* text;
        int line;
    } cases[] = {
        {"bogus\n", 1},
        {"\n\nsetting Query dword x\n", 3},
        {"setting Query string plain\n", 1},
        {"setting Query\n", 1},
        {"reg HKXX \"K\" N dword 1\n", 1},
        {"click go\n", 1},
        {"key alt down\n", 1},
        {"wait\n", 1},
        {"close now\n", 1},
        {"expect window 1 gone\n", 1},
        {"expect dialog Title shown\n", 1},
        {"expect setting Query maybe\n", 1},
        {"expect transcript has \"x\"\n", 1},
        {"file \"a\" \"unterminated\n", 1},
        {"page http://a/\n  element A href\nend\n", 2},
        {"page http://a/\n  on load launch x\nend\n", 2},
        {"page http://a/\n  on load #id alert \"x\"\nend\n", 2},
        {"page http://a/\n  on hover alert \"x\"\nend\n", 2},
        {"page http://a/\n  on load open http://x/ size=3\nend\n", 2},
        {"page http://a/\n  on load alert unquoted\nend\n", 2},
        {"page http://a/\n  on load add\nend\n", 2},
        {"page http://a/\n  on load add DIV id\nend\n", 2},
        {"page http://a/\n  start\nend\n", 2},
        {"page http://a/\n", 1},
        {"element A\n", 1},
        {"page http://a/\nend\npage http://a/\nend\n", 3},
        {"screenshot shot\n", 1},
        {"screenshot \"..\\\\shot\"\n", 1},
        {"screenshot \"\"\n", 1},
        {"expect picture \"shot\" has \"Title\"\n", 1},
        {"expect cursor\n", 1},
        {"expect cursor maybe 104\n", 1},
        {"expect cursor 104 105\n", 1},
        {"toolbar-hover\n", 1},
        {"expect picture \"shot\" shows Title\n", 1},
        {"expect reg HKCR \"K\" N 1\n", 1},
        {"expect reg HKCU K N 1\n", 1},
        {"expect reg HKCU \"K\" N maybe\n", 1},
        {"expect reg HKCU \"K\" N\n", 1},
        {"expect reg HKLM \"K\" N 1 2\n", 1},
        {"select Title 1\n", 1},
        {"select \"Title\"\n", 1},
        {"expect list \"Title\" row 1\n", 1},
        {"expect list \"Title\" rows x\n", 1},
        {"expect list \"Title\" columns 1\n", 1},
        {"expect list \"Title\" selected 1 \"x\"\n", 1},
        {"expect button \"Title\" OK enabled\n", 1},
        {"expect button \"Title\" \"OK\" pressed\n", 1},
        {"style-sheet\n", 1},
        {"style-sheet http://a/x.css y.css\n", 1},
        {"style-sheet http://a/x.css include y.css\n", 1},
        {"style-sheet http://a/x.css\nstyle-sheet http://a/x.css\n", 2},
        {"viewer-recorder record.txt\n", 1},
        {"viewer-recorder\n", 1},
        {"wait-for-file \"f\" \"view\"\n", 1},
        {"wait-for-file \"f\" \"view\" many\n", 1},
        {"expect text \"AdWarden\" Unable\n", 1},
        {"expect text \"AdWarden\"\n", 1},
    };
    for (const Case& c : cases) {
        try {
            ParseScenario(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScenarioError& error) {
            EXPECT_EQ(error.Line(), c.line) << c.text << " -> " << error.what();
        }
    }
}

} // namespace
