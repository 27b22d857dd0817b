#include "dialogs/dialog_decision.h"
#include "dialogs/dialog_kind.h"
#include "foundation/url_crack.h"
#include "popup/page/page_event_type.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The band's answers, and what the decision asked.
struct FakeWindow : DialogQuestions {
    bool menuCommand = false;
    bool statusBarInput = false;
    int trigger = kEventLoad;
    std::string address = "http://page.example/";
    bool toolbarInput = false;
    bool exemptZone = false;
    bool nested = false;
    int forgotten = 0;
    bool triggerAsked = false;

    bool IsMenuCommandRunning() override { return menuCommand; }
    bool IsStatusBarInput() override { return statusBarInput; }
    void ForgetLastInput() override { ++forgotten; }
    int ClassifyTrigger() override
    {
        triggerAsked = true;
        return trigger;
    }
    winlib::NarrowAddress PageAddress() override { return winlib::NarrowAddress{address, true}; }
    bool IsToolbarInput() override { return toolbarInput; }
    bool IsExemptZone(const std::string&) override { return exemptZone; }
    std::optional<std::string> ReadyState() override { return std::string("complete"); }
    bool IsNestedFrame() override { return nested; }
};

struct FakeLists : SiteListLookup {
    std::set<std::string> allow;
    std::set<std::string> block;
    bool Matches(SiteListKind kind, const std::string& address, DWORD category) override
    {
        if (category == kCategoryInteraction || category == kCategoryNested)
            return false;
        const std::set<std::string>& list = kind == SiteListKind::Allow ? allow : block;
        return list.count(address) != 0;
    }
};

struct Case {
    const char* what;
    DialogFacts facts;
    FakeWindow window;
    const char* allowed;  // site on the allow list, or null
    const char* blocked;  // site on the block list, or null
    DialogVerdict verdict;
    DWORD category;
};

DialogFacts Facts(DWORD kind, DWORD query)
{
    DialogFacts facts;
    facts.kind = kind;
    facts.query = query;
    return facts;
}

template <typename Change>
DialogFacts With(DialogFacts facts, Change change)
{
    change(facts);
    return facts;
}

template <typename Change>
FakeWindow Window(Change change)
{
    FakeWindow window;
    change(window);
    return window;
}

const FakeWindow kLoading{};

} // namespace

TEST(DialogDecision, VerdictAndCategoryByKindModeListsAndInput)
{
    const std::string canonical = NormalizeUrl("http://page.example/", false);
    const char* const site = canonical.c_str();
    const Case cases[] = {
        {"blocked mode closes an alert from load", Facts(kDialogAlert, 3), kLoading, nullptr, nullptr,
         DialogVerdict::Close, kCategoryAutomatic},
        {"allowed mode lets it through", Facts(kDialogAlert, 0), kLoading, nullptr, nullptr, DialogVerdict::LetThrough,
         kCategoryAutomatic},
        {"unless the site is block-listed", Facts(kDialogAlert, 0), kLoading, nullptr, site, DialogVerdict::Close,
         kCategoryAutomatic},
        {"ask mode leaves an unlisted site's box unjudged", Facts(kDialogVBScript, 1), kLoading, nullptr, nullptr,
         DialogVerdict::Unjudged, kCategoryAutomatic},
        {"ask mode: allow list", Facts(kDialogQuery, 1), kLoading, site, nullptr, DialogVerdict::LetThrough,
         kCategoryAutomatic},
        {"ask mode: block list", Facts(kDialogQuery, 1), kLoading, nullptr, site, DialogVerdict::Close,
         kCategoryAutomatic},
        {"blocked mode: allow list", Facts(kDialogPrompt, 3), kLoading, site, nullptr, DialogVerdict::LetThrough,
         kCategoryAutomatic},
        {"Ctrl lets everything through", With(Facts(kDialogAlert, 3), [](DialogFacts& f) { f.overrideKeyDown = true; }),
         kLoading, nullptr, site, DialogVerdict::LetThrough, kCategoryControlKey},
        {"a click is interaction, never listed", Facts(kDialogQuery, 3), Window([](FakeWindow& w) {
             w.trigger = kEventClick;
             w.toolbarInput = true;
         }),
         nullptr, site, DialogVerdict::LetThrough, kCategoryInteraction},
        {"no input and no event: automatic", Facts(kDialogAlert, 3), Window([](FakeWindow& w) { w.trigger = kEventNone; }),
         nullptr, nullptr, DialogVerdict::Close, kCategoryAutomatic},
        {"secure page", Facts(kDialogAlert, 3), Window([](FakeWindow& w) { w.address = "HTTPS://bank.example/"; }),
         nullptr, nullptr, DialogVerdict::LetThrough, kCategorySecure},
        {"exempt zone", Facts(kDialogAlert, 3), Window([](FakeWindow& w) { w.exemptZone = true; }), nullptr, nullptr,
         DialogVerdict::LetThrough, kCategoryExemptZone},
        {"closing window: exit", With(Facts(kDialogAlert, 3), [](DialogFacts& f) { f.closing = true; }),
         Window([](FakeWindow& w) { w.trigger = kEventNone; }), nullptr, nullptr, DialogVerdict::Close, kCategoryExit},
        {"nested popup frame", Facts(kDialogAlert, 0), Window([](FakeWindow& w) { w.nested = true; }), nullptr, nullptr,
         DialogVerdict::Close, kCategoryNested},
        {"replay of the category", With(Facts(kDialogAlert, 3), [](DialogFacts& f) {
             f.showLastPending = true;
             f.showLastCategory = kCategoryAutomatic;
         }),
         kLoading, nullptr, site, DialogVerdict::LetThrough, kCategoryAutomatic},
        {"bit of the kind clear", With(Facts(kDialogAlert, 3), [](DialogFacts& f) { f.closeBits = 0xFD; }), kLoading,
         nullptr, nullptr, DialogVerdict::Unjudged, kCategoryUnknown},
        {"disabled", With(Facts(kDialogAlert, 3), [](DialogFacts& f) { f.disabled = true; }), kLoading, nullptr, nullptr,
         DialogVerdict::Unjudged, kCategoryUnknown},
        {"Add Favorite from the browser's menu", Facts(kDialogAddFavorite, 3),
         Window([](FakeWindow& w) { w.menuCommand = true; }), nullptr, nullptr, DialogVerdict::Unjudged,
         kCategoryUnknown},
        {"Add Favorite from script", Facts(kDialogAddFavorite, 3), kLoading, nullptr, nullptr, DialogVerdict::Close,
         kCategoryAutomatic},
        {"script error after a click on the status bar",
         Facts(kDialogScriptError, 0), Window([](FakeWindow& w) { w.statusBarInput = true; }), nullptr, nullptr,
         DialogVerdict::Unjudged, kCategoryUnknown},
        {"script error otherwise, whatever the mode", Facts(kDialogScriptError, 0), kLoading, nullptr, nullptr,
         DialogVerdict::CloseScriptError, kCategoryUnknown},
        {"script error with Ctrl", With(Facts(kDialogScriptError, 0), [](DialogFacts& f) { f.overrideKeyDown = true; }),
         kLoading, nullptr, nullptr, DialogVerdict::Unjudged, kCategoryUnknown},
    };
    for (const Case& each : cases) {
        FakeWindow window = each.window;
        FakeLists lists;
        if (each.allowed)
            lists.allow.insert(each.allowed);
        if (each.blocked)
            lists.block.insert(each.blocked);
        const DialogDecision decision = DecideDialog(each.facts, window, lists);
        EXPECT_EQ(decision.verdict, each.verdict) << each.what;
        if (decision.verdict != DialogVerdict::Unjudged) {
            EXPECT_EQ(decision.category, each.category) << each.what;
        }
    }
}

// A menu command or a cleared bit answers before the page is asked anything; a script
// error the user asked for uses up the last input.
TEST(DialogDecision, AsksOnlyWhatItNeeds)
{
    FakeLists lists;
    FakeWindow menu;
    menu.menuCommand = true;
    DecideDialog(Facts(kDialogHtml, 3), menu, lists);
    EXPECT_FALSE(menu.triggerAsked);

    FakeWindow statusBar;
    statusBar.statusBarInput = true;
    DecideDialog(Facts(kDialogScriptError, 3), statusBar, lists);
    EXPECT_EQ(statusBar.forgotten, 1);
    EXPECT_FALSE(statusBar.triggerAsked);

    FakeWindow exit;
    DialogFacts facts = Facts(kDialogAlert, 3);
    facts.closing = true;
    facts.showLastPending = true;
    facts.showLastCategory = kCategoryExit;
    exit.trigger = kEventNone;
    EXPECT_TRUE(DecideDialog(facts, exit, lists).forgetShowLast) << "an exit item is shown again once";
}
