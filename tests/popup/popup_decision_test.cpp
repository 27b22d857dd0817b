/*
 * Checks how a popup gets its verdict, running the decision functions on tables of facts with
 * scripted answers and scripted lists in place of a browser. The facts first pass through
 * ClassifyPopup, which yields a category, a mode and two flags. JudgeByMode then turns mode and
 * flag into a verdict with the help of the lists, and DecidePopup goes the whole way from facts to
 * verdict. Both scripted classes write down each call in order, so a test fails on an extra,
 * missing or reordered question even when the verdict is right. Address preparation, event names,
 * input rules and the log line are tested on their own.
 */
#include "popup/decision/popup_decision.h"
#include "popup/decision/verdict_trace.h"
#include "popup/page/page_analysis.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// Answers the decision's questions from a table row and writes down which it asked.
class ScriptedQuestions : public PopupQuestions {
public:
    // The defaults answer "no" to everything, so a test sets just the answers its case depends on.
    bool exemptZone = false;
    bool userInput = false;
    int clickedEventType = kEventNone;
    bool errorPage = false;
    bool nested = false;
    // Question names in call order, joined by commas. Tests compare the whole string, which makes
    // the order and the absence of a question part of the expectation.
    std::string asked;

    // The comma operator runs Note first and then yields the scripted answer. The address is
    // ignored, so the answer is the same for whatever page is asked about.
    bool IsExemptZone(const std::string&) override { return Note("zone"), exemptZone; }
    bool IsUserInputInFrame() override { return Note("input"), userInput; }
    // Returns nothing, as does ForgetClickTarget, so its entry in the record is the one trace a
    // test can see of the call.
    void ClearNewWindowLink() override { Note("clearlink"); }
    int FindClickedFrameEventType() override { return Note("click"), clickedEventType; }
    void ForgetClickTarget() override { Note("forget"); }
    bool IsErrorPageRequest(const std::string&, const std::string&) override { return Note("error"), errorPage; }
    bool IsNestedPopupFrame() override { return Note("nested"), nested; }

private:
    void Note(const char* what)
    {
        // The separator goes in front of the second and later names, so a run without questions
        // leaves "" and one question leaves its bare name.
        if (!asked.empty())
            asked += ',';
        asked += what;
    }
};

// Lists that hold exactly the given (list, address) pairs, for every category but the
// ones lists never match; every lookup is written down in order.
class ScriptedLists : public SiteListLookup {
public:
    // Compared as plain text: no wildcard, case or prefix matching happens here, so an entry must
    // be spelled exactly as the address the decision passes on.
    std::vector<std::pair<SiteListKind, std::string>> entries;
    std::string lookups;

    // The category argument is unnamed and unused; a hit depends on the list kind and the address
    // alone.
    bool Matches(SiteListKind list, const std::string& address, DWORD) override
    {
        if (!lookups.empty())
            lookups += ',';
        // Written before the search, so lookups that find nothing are recorded too. A miss on the
        // allow list followed by one on the block list reads "A:o,B:o".
        lookups += (list == SiteListKind::Allow ? "A:" : "B:") + address;
        for (const auto& e : entries) {
            if (e.first == list && e.second == address)
                return true;
        }
        return false;
    }
};

// These two go straight into originC and destC in most tests, without passing through
// SetJudgedAddresses, so they have to be in the form the decision expects already.
const char kPage[] = "http://ads.example/index.html";
const char kDest[] = "http://pop.example/ad.html";

// One row: the facts, then the scripted answers, then the expected result. Rows are filled by
// position, and neighbouring bools can be swapped without a compile error, so keep to the column
// heading above the table.
struct ClassifyCase {
    const char* name;
    bool overrideKey;
    const char* origin;
    bool closing;
    int eventType;
    // The configured mode. It becomes the result's mode for automatic and exit popups, even for a
    // value such as 7, but has no say over clicks, exempt pages or nested popups.
    DWORD query;
    // Changes the category of a plain click from kCategoryInteraction to kCategoryBlockList; the
    // mode stays kModeAllow either way.
    bool strict;
    // answers
    bool zone;
    bool input;
    int clicked;
    bool errorPage;
    bool nested;
    // expected
    DWORD category;
    DWORD mode;
    // Independent of the mode: a secure page in a nested popup gets kModeBlock and is still
    // exempt. JudgeByMode lets an exempt popup through where it would otherwise ask or suppress
    // for want of a list entry.
    bool exempt;
    // Set for the override key and for pages without a site. Such rows expect no questions at all.
    bool unjudged;
    const char* asked;
};

// The asked column shows the order of the rules. A secure origin skips the zone question; closing
// or unloading skips the input question. User input triggers clearlink, a missing event triggers
// click, and an interaction found either way ends in forget, otherwise error is asked. Nested
// comes last and overrides what was found: "automatic nested" has query 0, which alone would give
// kModeAllow, yet expects kModeBlock. With no event, a shift link stays kCategoryInteraction under
// strict blocking if there was input, but becomes kCategoryBlockList if there was none.
const ClassifyCase kClassifyCases[] = {
    // name                      ovr   origin                     close event               q  strict zone   input  clicked            err    nested  cat                    mode         exempt unjudged asked
    {"ctrl held",                true, kPage,                     false, kEventLoad,        3, true,  false, false, kEventNone,        false, false,  kCategoryControlKey,   kModeAllow,  true,  true,  ""},
    {"ctrl held while closing",  true, kPage,                     true,  kEventUnload,      3, true,  false, false, kEventNone,        false, true,   kCategoryControlKey,   kModeAllow,  true,  true,  ""},
    {"empty origin",             false, "",                       false, kEventLoad,        3, true,  false, false, kEventNone,        false, false,  kCategoryUnknown,      kModeAllow,  true,  true,  ""},
    {"blank origin",             false, "BLANK",                  false, kEventLoad,        3, true,  true,  false, kEventNone,        false, false,  kCategoryUnknown,      kModeAllow,  true,  true,  ""},
    {"about:blank origin",       false, "About:Blank",            false, kEventLoad,        3, true,  true,  false, kEventNone,        true,  false,  kCategoryUnknown,      kModeAllow,  true,  true,  ""},
    {"secure origin",            false, "HTTPS://bank.example/",  false, kEventLoad,        3, true,  false, false, kEventNone,        false, false,  kCategorySecure,       kModeAllow,  true,  false, "nested"},
    {"secure origin nested",     false, "https://bank.example/",  false, kEventLoad,        3, true,  false, false, kEventNone,        false, true,   kCategoryNested,       kModeBlock,  true,  false, "nested"},
    {"exempt zone",              false, kPage,                    false, kEventLoad,        3, true,  true,  false, kEventNone,        false, false,  kCategoryExemptZone,   kModeAllow,  true,  false, "zone,nested"},
    {"load",                     false, kPage,                    false, kEventLoad,        3, true,  false, false, kEventNone,        false, false,  kCategoryAutomatic,    kModeBlock,  false, false, "zone,input,error,nested"},
    {"load, query ask",          false, kPage,                    false, kEventLoad,        1, true,  false, false, kEventNone,        false, false,  kCategoryAutomatic,    kModeAsk,    false, false, "zone,input,error,nested"},
    {"timer: no event",          false, kPage,                    false, kEventNone,        3, true,  false, false, kEventNone,        false, false,  kCategoryAutomatic,    kModeBlock,  false, false, "zone,input,click,error,nested"},
    {"closing",                  false, kPage,                    true,  kEventNone,        3, true,  false, true,  kEventNone,        false, false,  kCategoryExit,         kModeBlock,  false, false, "zone,nested"},
    {"unload",                   false, kPage,                    false, kEventUnload,      0, true,  false, true,  kEventNone,        false, false,  kCategoryExit,         kModeAllow,  false, false, "zone,nested"},
    {"beforeunload",             false, kPage,                    false, kEventBeforeUnload,1, true,  false, false, kEventNone,        false, false,  kCategoryExit,         kModeAsk,    false, false, "zone,nested"},
    {"click, strict",            false, kPage,                    false, kEventClick,       3, true,  false, true,  kEventNone,        false, false,  kCategoryBlockList,    kModeAllow,  false, false, "zone,input,clearlink,forget,nested"},
    {"click, not strict",        false, kPage,                    false, kEventClick,       3, false, false, true,  kEventNone,        false, false,  kCategoryInteraction,  kModeAllow,  false, false, "zone,input,clearlink,forget,nested"},
    {"input, no event, shift link", false, kPage,                 false, kEventNone,        3, true,  false, true,  kEventShiftLink,   false, false,  kCategoryInteraction,  kModeAllow,  false, false, "zone,input,clearlink,click,forget,nested"},
    {"input, no event, menu ext",false, kPage,                    false, kEventNone,        3, true,  false, true,  kEventMenuExtUnknown, false, false, kCategoryInteraction, kModeAllow, false, false, "zone,input,clearlink,click,forget,nested"},
    {"input, no event, plain",   false, kPage,                    false, kEventNone,        3, true,  false, true,  kEventNone,        false, false,  kCategoryBlockList,    kModeAllow,  false, false, "zone,input,clearlink,click,forget,nested"},
    {"input from a nested popup",false, kPage,                    false, kEventClick,       0, false, false, true,  kEventNone,        false, true,   kCategoryNested,       kModeBlock,  false, false, "zone,input,clearlink,forget,nested"},
    {"no input, shift link, strict", false, kPage,                false, kEventNone,        3, true,  false, false, kEventShiftLink,   false, false,  kCategoryBlockList,    kModeAllow,  false, false, "zone,input,click,forget,nested"},
    {"no input, menu ext",       false, kPage,                    false, kEventNone,        3, false, false, false, kEventMenuExtUnknown, false, false, kCategoryInteraction, kModeAllow, false, false, "zone,input,click,forget,nested"},
    {"no input, event mouseover",false, kPage,                    false, kEventMouseOver,   3, true,  false, false, kEventNone,        false, false,  kCategoryAutomatic,    kModeBlock,  false, false, "zone,input,error,nested"},
    {"error page",               false, kPage,                    false, kEventNone,        3, true,  false, false, kEventNone,        true,  false,  kCategoryInteraction,  kModeAllow,  false, false, "zone,input,click,error,nested"},
    {"automatic, other mode",    false, kPage,                    false, kEventOther,       7, true,  false, false, kEventNone,        false, false,  kCategoryAutomatic,    7,           false, false, "zone,input,error,nested"},
    {"automatic nested",         false, kPage,                    false, kEventLoad,        0, true,  false, false, kEventNone,        false, true,   kCategoryNested,       kModeBlock,  false, false, "zone,input,error,nested"},
};

// Adds nothing to the base class; TEST_P needs a named fixture that carries the parameter type.
class ClassifyPopupTest : public testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyPopupTest, CategoryModeAndQuestionsAsked)
{
    const ClassifyCase& c = GetParam();
    // Facts without a column keep their defaults, and the rows lean on them: the https rows need
    // secure pages to be exempt, and the empty origin is unjudged just because it counts as
    // parsed.
    PopupFacts facts;
    facts.overrideKeyDown = c.overrideKey;
    facts.originC = c.origin;
    facts.destC = kDest;
    facts.closing = c.closing;
    facts.eventType = c.eventType;
    facts.query = c.query;
    facts.strictBlocking = c.strict;
    ScriptedQuestions ask;
    ask.exemptZone = c.zone;
    ask.userInput = c.input;
    ask.clickedEventType = c.clicked;
    ask.errorPage = c.errorPage;
    ask.nested = c.nested;

    // No lists are passed in, so classification cannot depend on them; they come into play in
    // JudgeByMode.
    const PopupClassification result = ClassifyPopup(facts, ask);

    // EXPECT rather than ASSERT, so one run of a broken row reports the wrong fields together with
    // the questions asked.
    EXPECT_EQ(result.category, c.category);
    EXPECT_EQ(result.mode, c.mode);
    EXPECT_EQ(result.exempt, c.exempt);
    EXPECT_EQ(result.unjudged, c.unjudged);
    EXPECT_EQ(ask.asked, c.asked);
}

// GoogleTest accepts letters, digits and underscores in parameter names, so other characters
// become underscores: "click, strict" turns into "click__strict". Row names must still differ
// after that replacement, because duplicate names are rejected at start-up.
INSTANTIATE_TEST_SUITE_P(Table, ClassifyPopupTest, testing::ValuesIn(kClassifyCases),
                         [](const testing::TestParamInfo<ClassifyCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// A blank page asking for the browser's own error page is judged by the error-page rule,
// not waved through as a page without a site.
TEST(ClassifyPopup, AnErrorPageRequestFromABlankPageIsJudged)
{
    PopupFacts facts;
    facts.originC = "about:blank";
    // The destination makes the difference. The table's about:blank row also has errorPage set but
    // goes to kDest, and there nothing is asked; so the destination must be looked at before the
    // blank page is waived.
    facts.destC = "res://shdoclc.dll/error/http_404.htm";
    facts.query = kModeBlock;
    ScriptedQuestions ask;
    ask.errorPage = true;
    const PopupClassification result = ClassifyPopup(facts, ask);
    EXPECT_EQ(result.category, kCategoryInteraction);
    EXPECT_EQ(result.mode, kModeAllow);
    EXPECT_FALSE(result.unjudged);
    // The click question appears because eventType was left at its default, which counts as no
    // event.
    EXPECT_EQ(ask.asked, "zone,input,click,error,nested");
}

// How the band's addresses become the decision's: canonical forms, however long; an origin
// that cannot be parsed keeps its text but names no site.
TEST(SetJudgedAddresses, CanonicalFormsAndUnparsableOrigins)
{
    // Gives addresses of more than 2100 characters; their row passes only if nothing on the way
    // cuts them off.
    const std::string tail(2100, 'x');
    // The port disappears from the origin, while path and query stay. Text that fails to parse is
    // treated differently on each side: the origin "a.b.c" is kept with originParsed false, the
    // destination "d.e" becomes empty. An inexact conversion counts as unparsed whatever the text
    // looks like. For an empty origin the flag decides its fate: exact means a page without a
    // site, inexact means an unknown site that gets judged.
    const struct {
        std::string origin;
        bool originExact;
        std::string destination;
        bool destinationExact;
        std::string originC;
        bool originParsed;
        std::string destC;
    } cases[] = {
        {"http://a.b.c:81/x", true, "http://d.e/f?g", true, "http://a.b.c/x", true, "http://d.e/f?g"},
        {"http://long.example/" + tail, true, "http://ads.example/" + tail, true, "http://long.example/" + tail, true,
         "http://ads.example/" + tail},
        {"", true, "http://d.e/", true, "", true, "http://d.e/"},
        {"blank", true, "http://d.e/", true, "blank", false, "http://d.e/"},
        {"a.b.c", true, "d.e", true, "a.b.c", false, ""},
        // A character without an equivalent in the code page stood where "?" is now.
        {"http://?ood.example/", false, "http://d.e/", true, "http://?ood.example/", false, "http://d.e/"},
        {"http://a.b.c/", true, "http://?ood.example/", false, "http://a.b.c/", true, ""},
        // Nothing came out of the conversion: no empty address either.
        {"", false, "http://d.e/", true, "", false, "http://d.e/"},
    };
    for (const auto& c : cases) {
        PopupFacts facts;
        SetJudgedAddresses(facts, c.origin, c.originExact, c.destination, c.destinationExact);
        // Messages show the first 40 characters, which identifies the row without printing the
        // very long addresses in full.
        EXPECT_EQ(facts.originC, c.originC) << c.origin.substr(0, 40);
        EXPECT_EQ(facts.originParsed, c.originParsed) << c.origin.substr(0, 40);
        EXPECT_EQ(facts.destC, c.destC) << c.destination.substr(0, 40);
    }
}

// An origin that cannot be parsed is no blank page: it is judged by the page event, its
// scheme and zone exempt nothing, and no list is asked about it.
TEST(DecidePopup, AnUnparsableOriginIsJudgedAsAnUnknownSite)
{
    // The https row shows that the scheme of an unparsed origin earns no exemption, and the empty
    // row that it is not taken for a blank page.
    const struct {
        const char* origin;
        int eventType;
        PopupVerdict verdict;
        DWORD category;
        const char* asked;
    } cases[] = {
        {"a.b.c", kEventLoad, PopupVerdict::Suppress, kCategoryAutomatic, "input,error,nested"},
        {"", kEventLoad, PopupVerdict::Suppress, kCategoryAutomatic, "input,error,nested"},
        {"https://?ank.example/", kEventLoad, PopupVerdict::Suppress, kCategoryAutomatic, "input,error,nested"},
        {"a.b.c", kEventUnload, PopupVerdict::Suppress, kCategoryExit, "nested"},
    };
    for (const auto& c : cases) {
        ScriptedQuestions ask;
        // Set to yes on purpose: if the zone were consulted, the popup would be exempt and the
        // expected Suppress would fail.
        ask.exemptZone = true;
        ScriptedLists lists;
        // The origin is put on the allow list as bait. Under kModeBlock a lookup of it would hit
        // and let the popup through.
        lists.entries.emplace_back(SiteListKind::Allow, c.origin);
        PopupFacts facts;
        facts.originC = c.origin;
        facts.originParsed = false;
        facts.destC = kDest;
        facts.eventType = c.eventType;
        facts.query = kModeBlock;
        const PopupDecision decision = DecidePopup(facts, ask, lists);
        EXPECT_EQ(decision.verdict, c.verdict) << c.origin;
        EXPECT_EQ(decision.category, c.category) << c.origin;
        EXPECT_EQ(ask.asked, c.asked) << c.origin;
        // The destination is still looked up, and just on the allow list, since the mode is
        // kModeBlock.
        EXPECT_EQ(lists.lookups, std::string("A:") + kDest) << c.origin;
    }
}

// One row for JudgeByMode alone: mode and exempt are set by hand, so combinations that
// ClassifyPopup may not produce can be tried as well.
struct ModeCase {
    DWORD mode;
    bool exempt;
    const char* allowEntry; // "o" origin, "d" destination, "" none
    const char* blockEntry;
    PopupVerdict verdict;
    const char* lookups;
};

// Allow mode consults the block list, block mode the allow list, ask mode the allow list and then
// the block list; the remaining modes let through without a lookup. Within a list the origin goes
// before the destination, and the first hit ends the search. With kModeAsk, "d" allowed and "o"
// blocked, A:o misses and A:d hits, so the popup passes and the block list is never reached: in
// ask mode the allow list wins.
const ModeCase kModeCases[] = {
    {kModeAllow, false, "", "", PopupVerdict::LetThrough, "B:o,B:d"},
    {kModeAllow, false, "o", "d", PopupVerdict::Suppress, "B:o,B:d"},
    {kModeAllow, true, "", "o", PopupVerdict::Suppress, "B:o"},
    {kModeAsk, false, "", "", PopupVerdict::Ask, "A:o,A:d,B:o,B:d"},
    {kModeAsk, true, "", "", PopupVerdict::LetThrough, "A:o,A:d,B:o,B:d"},
    {kModeAsk, false, "d", "o", PopupVerdict::LetThrough, "A:o,A:d"},
    {kModeAsk, true, "", "d", PopupVerdict::Suppress, "A:o,A:d,B:o,B:d"},
    {kModeBlock, false, "", "", PopupVerdict::Suppress, "A:o,A:d"},
    {kModeBlock, false, "o", "", PopupVerdict::LetThrough, "A:o"},
    {kModeBlock, true, "", "o", PopupVerdict::LetThrough, "A:o,A:d"},
    {kModeLetThrough, false, "", "o", PopupVerdict::LetThrough, ""},
    {4, false, "", "o", PopupVerdict::LetThrough, ""},
};

TEST(JudgeByMode, ListLookupOrderAndVerdict)
{
    for (const ModeCase& c : kModeCases) {
        // Rows have no name, so the trace prints their inputs to tell which one failed.
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " exempt " << c.exempt << " allow '" << c.allowEntry
                                        << "' block '" << c.blockEntry << "'");
        ScriptedLists lists;
        // An empty string means no entry. Adding it anyway would put an empty address on the list.
        if (*c.allowEntry)
            lists.entries.emplace_back(SiteListKind::Allow, c.allowEntry);
        if (*c.blockEntry)
            lists.entries.emplace_back(SiteListKind::Block, c.blockEntry);
        PopupClassification classification;
        classification.mode = c.mode;
        classification.exempt = c.exempt;
        EXPECT_EQ(JudgeByMode(classification, "o", "d", lists), c.verdict);
        EXPECT_EQ(lists.lookups, c.lookups);
    }
}

// An empty address (one that cannot be parsed) is looked up nowhere: an empty line in a
// list file must not match it.
TEST(JudgeByMode, EmptyAddressesAreNotLookedUp)
{
    ScriptedLists lists;
    // This entry would match an empty address if one were looked up, and the verdict would turn
    // into Suppress.
    lists.entries.emplace_back(SiteListKind::Block, "");
    PopupClassification classification;
    classification.mode = kModeAllow;
    EXPECT_EQ(JudgeByMode(classification, "o", "", lists), PopupVerdict::LetThrough);
    EXPECT_EQ(JudgeByMode(classification, "", "d", lists), PopupVerdict::LetThrough);
    // The record spans both calls: "B:o" comes from the first, where the destination is empty, and
    // "B:d" from the second, where the origin is.
    EXPECT_EQ(lists.lookups, "B:o,B:d");
}

TEST(DecidePopup, UnjudgedPopupsSkipTheLists)
{
    ScriptedQuestions ask;
    ScriptedLists lists;
    // The override key gives kModeAllow, which normally consults the block list. This entry would
    // then suppress the popup, so LetThrough proves that the lists were skipped.
    lists.entries.emplace_back(SiteListKind::Block, kDest);
    PopupFacts facts;
    facts.overrideKeyDown = true;
    facts.originC = kPage;
    facts.destC = kDest;
    facts.query = kModeBlock;
    const PopupDecision decision = DecidePopup(facts, ask, lists);
    EXPECT_EQ(decision.verdict, PopupVerdict::LetThrough);
    EXPECT_EQ(decision.category, kCategoryControlKey);
    EXPECT_EQ(lists.lookups, "");
}

TEST(ClassifyPopup, SecureOriginIsJudgedWhenSecurePagesAreNotExempt)
{
    ScriptedQuestions ask;
    PopupFacts facts;
    facts.originC = "https://bank.example/";
    facts.destC = kDest;
    // With this off, the https origin takes the same path as an http one: the zone is asked, and
    // the unload event makes it an exit popup under the configured mode.
    facts.allowSecure = false;
    facts.eventType = kEventUnload;
    facts.query = kModeBlock;
    const PopupClassification result = ClassifyPopup(facts, ask);
    EXPECT_EQ(result.category, kCategoryExit);
    EXPECT_EQ(result.mode, kModeBlock);
    EXPECT_FALSE(result.exempt);
    EXPECT_EQ(ask.asked, "zone,nested");
}

TEST(DecidePopup, SecureOriginIsStillSuppressedWhenBlockListed)
{
    ScriptedQuestions ask;
    ScriptedLists lists;
    // Being exempt does not protect from the block list. The secure page gets kModeAllow, that
    // mode looks the origin up on the block list, and the hit suppresses. The category stays
    // kCategorySecure, since a list hit changes the verdict and not the category.
    lists.entries.emplace_back(SiteListKind::Block, "https://bank.example/");
    PopupFacts facts;
    facts.originC = "https://bank.example/";
    facts.destC = kDest;
    facts.query = kModeBlock;
    const PopupDecision decision = DecidePopup(facts, ask, lists);
    EXPECT_EQ(decision.verdict, PopupVerdict::Suppress);
    EXPECT_EQ(decision.category, kCategorySecure);
}

TEST(PageEventTypeOf, MapsNamesWithoutRegardToCase)
{
    // Names without a code of their own, the empty one included, give kEventOther and not
    // kEventNone. The difference counts in ClassifyPopup, where kEventNone leads to the extra
    // question about the clicked frame.
    const struct {
        const char* type;
        PageEventType code;
    } cases[] = {
        {"load", kEventLoad},          {"LOAD", kEventLoad},           {"beforeunload", kEventBeforeUnload},
        {"unload", kEventUnload},      {"Click", kEventClick},         {"resize", kEventResize},
        {"message", kEventMessage},    {"mouseover", kEventMouseOver}, {"mousemove", kEventMouseMove},
        {"mousedown", kEventMouseDown}, {"menuextunknown", kEventMenuExtUnknown}, {"error", kEventError},
        {"keydown", kEventOther},      {"", kEventOther},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageEventTypeOf(c.type), c.code) << c.type;
}

// Makes a handle value that stands for no real window; existence and class names are supplied as
// separate facts. Going through INT_PTR widens the int to pointer size before the cast.
HWND Fake(int n)
{
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(n));
}

// Both expectations apply to the same facts. The two answers are not opposites: a row may expect
// both, one or neither.
struct InputCase {
    const char* name;
    InputFacts facts;
    bool userInput;
    bool toolbarInput;
};

// Builds the facts on one line for the table. Arguments are positional, with bools and class names
// side by side, so a swapped pair compiles and quietly tests another case.
InputFacts Input(HWND clickFrame, bool clickFrameExists, HWND top, bool targetExists, bool topExists,
                 const char* topClass, const char* targetClass, bool captureElsewhere)
{
    InputFacts f;
    f.rememberedClickFrame = clickFrame;
    f.rememberedClickFrameExists = clickFrameExists;
    f.targetTopLevel = top;
    f.targetExists = targetExists;
    f.targetTopLevelExists = topExists;
    f.targetTopLevelClass = topClass;
    f.targetClass = targetClass;
    f.captureElsewhere = captureElsewhere;
    return f;
}

// For a page target, IsUserInputInFrame needs a remembered click frame that still exists and
// equals the frame, while IsToolbarInput does without it; both fail when the target is gone, the
// mouse is captured elsewhere or the top-level window is another one. An applet's top-level class
// counts as user input while that window exists. A toolbar target counts even after its window is
// gone, in either spelling of the class name.
TEST(UserInput, FrameAppletAndBarRules)
{
    const HWND frame = Fake(100);
    const InputCase cases[] = {
        {"click in this frame", Input(frame, true, frame, true, true, "IEFrame", "Internet Explorer_Server", false), true, true},
        {"click frame elsewhere", Input(Fake(7), true, frame, true, true, "IEFrame", "Internet Explorer_Server", false), false, true},
        {"no click frame", Input(nullptr, false, frame, true, true, "IEFrame", "Internet Explorer_Server", false), false, true},
        {"click frame gone", Input(frame, false, frame, true, true, "IEFrame", "Internet Explorer_Server", false), false, true},
        {"target gone", Input(frame, true, frame, false, true, "IEFrame", "Internet Explorer_Server", false), false, false},
        {"mouse captured", Input(frame, true, frame, true, true, "IEFrame", "Internet Explorer_Server", true), false, false},
        {"other browser", Input(frame, true, Fake(8), true, true, "IEFrame", "Internet Explorer_Server", false), false, false},
        {"java applet", Input(nullptr, false, Fake(8), true, true, "msawt_comp_class", "x", false), true, false},
        {"applet gone", Input(nullptr, false, Fake(8), true, false, "MSAWT_Comp_Class", "x", false), false, false},
        {"browser bar top", Input(nullptr, false, Fake(8), true, true, "BaseBar", "x", false), false, true},
        {"toolbar target", Input(nullptr, false, Fake(8), true, true, "IEFrame", "ToolbarWindow32", false), true, false},
        {"toolbar target gone", Input(nullptr, false, Fake(8), false, false, "", "toolbarwindow32", false), true, true},
        {"nothing", Input(nullptr, false, nullptr, false, false, "", "", false), false, false},
    };
    for (const InputCase& c : cases) {
        EXPECT_EQ(IsUserInputInFrame(c.facts, frame), c.userInput) << c.name;
        EXPECT_EQ(IsToolbarInput(c.facts, frame), c.toolbarInput) << c.name;
    }
}

TEST(IsReservedTargetName, ExactNamesOnly)
{
    // Unlike event names, these are compared with regard to case: "_top" is reserved and "_TOP" is
    // not. "_blank" is not reserved either.
    for (const char* name : {"_parent", "_search", "_self", "_top"})
        EXPECT_TRUE(IsReservedTargetName(name)) << name;
    for (const char* name : {"_blank", "_TOP", "main", ""})
        EXPECT_FALSE(IsReservedTargetName(name)) << name;
}

} // namespace

namespace {

// The limit applies to the origin alone and then to origin and destination together. A destination
// that does not fit is dropped while the origin stays; an origin that does not fit takes the
// destination with it, even one as short as "x".
TEST(VerdictLine, LeavesOutAddressesOfFourHundredCharactersOrMore)
{
    const std::string origin = "http://ads.example/";
    const std::string longOrigin = "http://ads.example/" + std::string(381, 'o'); // 400 characters
    // Both site prefixes are 19 characters long, so this adds 400 - 1 - 19 - 19 = 361 letters and
    // gives 380 characters. With the origin that makes 399, the longest pair still written out;
    // the extra "d" in the next case reaches 400 and the destination is dropped.
    const std::string justShort = "http://pop.example/" + std::string(400 - 1 - origin.size() - 19, 'd');
    const struct {
        const char* name;
        std::string origin;
        std::string destination;
        std::string line;
    } cases[] = {
        {"both", origin, "http://pop.example/",
         "1a2b  (NW) Suppressed type Automatic, Origin Page http://ads.example/, Dest Page http://pop.example/\r\n"},
        {"together just short", origin, justShort,
         "1a2b  (NW) Suppressed type Automatic, Origin Page " + origin + ", Dest Page " + justShort + "\r\n"},
        {"together too long", origin, justShort + "d",
         "1a2b  (NW) Suppressed type Automatic, Origin Page " + origin + "\r\n"},
        {"origin too long", longOrigin, "x", "1a2b  (NW) Suppressed type Automatic\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VerdictLine(0x1a2b, "NW", "Suppressed", kCategoryAutomatic, c.origin, c.destination), c.line)
            << c.name;
}

} // namespace
