#include "popup/decision/popup_category.h"
#include "popup/lists/site_list.h"
#include "popup/lists/site_match.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

TEST(PatternFound, SubstringInAnyCaseWithTheDotRetry)
{
    const struct {
        const char* entry;
        const char* target;
        bool found;
    } cases[] = {
        {"*.b.c", "a.b.c", true},
        {"*.b.c", "b.c", true},          // the "." retry: the domain's own server
        {"*.b.c", "xb.c.example", true}, // a substring test, not a suffix test
        {"*.b.c", "b.cz", true},
        {"*.b.c", "a.b.x", false},
        {"*lumavale*", "www.LumaVale.test", true},
        {"*LUMAVALE", "ads.lumavale.test", true},
        {"*lumavale*", "lumava.le", false},
        {"*ab", "xaby", true},
        {"*a*", "a.b.c", false},  // the remainder "a" is too short
        {"*.a", "x.a", true},     // ".a" itself is long enough
        {"*.a", "a", false},      // but after the retry only "a" is left
        {"**", "**", false},
        {"*", "anything", false},
        {"lumavale", "lumavale", false}, // not a pattern
    };
    for (const auto& c : cases)
        EXPECT_EQ(PatternFound(c.entry, c.target), c.found) << c.entry << " in " << c.target;
}

TEST(IsPatternEntry, NeedsAStarAndTwoMoreCharacters)
{
    EXPECT_TRUE(IsPatternEntry("*ab"));
    EXPECT_TRUE(IsPatternEntry("*a*"));
    EXPECT_FALSE(IsPatternEntry("*a"));
    EXPECT_FALSE(IsPatternEntry("a*b"));
    EXPECT_FALSE(IsPatternEntry(""));
}

// A list held in memory only, filled in the given order.
class ListOf {
public:
    ListOf(std::initializer_list<const char*> entries, DWORD category = kCategoryAutomatic)
    {
        for (const char* entry : entries) {
            int index;
            EXPECT_EQ(m_list.Add(entry, category, index), 0) << entry << " should be new";
            EXPECT_GE(index, 0) << entry;
        }
    }
    CSiteList& operator*() { return m_list; }
    CSiteList* operator->() { return &m_list; }

private:
    CSiteList m_list{SiteListKind::Block, ListStorage::MemoryOnly};
};

struct MatchCase {
    std::initializer_list<const char*> entries;
    const char* address;
    DWORD category;
    int kind;
};

TEST(SiteListMatch, EntryFormsAgainstAddresses)
{
    const MatchCase cases[] = {
        // A domain entry matches its servers, the domain's own server, and (substring
        // semantics) any server whose name merely contains it.
        {{"*.b.c"}, "http://a.b.c/page.html", kCategoryAutomatic, kMatchPatternInHost},
        {{"*.b.c"}, "http://b.c/", kCategoryAutomatic, kMatchPatternInHost},
        {{"*.b.c"}, "http://xb.c.example/", kCategoryAutomatic, kMatchPatternInHost},
        {{"*.b.c"}, "http://a.b.x/", kCategoryAutomatic, kNoMatch},
        // ... and is tried against the whole address when the host does not have it.
        {{"*.b.c"}, "http://www.x.test/b.c.html", kCategoryAutomatic, kMatchAddress},
        // A server entry: every page of that server, host equality only, letter case counts.
        {{"a.b.c"}, "http://a.b.c/any/page.html", kCategoryAutomatic, kMatchHost},
        {{"a.b.c"}, "https://a.b.c:444/", kCategoryAutomatic, kMatchHost},
        {{"a.b.c"}, "http://xa.b.c/", kCategoryAutomatic, kNoMatch},
        {{"a.b.c"}, "http://A.B.C/", kCategoryAutomatic, kNoMatch},
        // "*word*" in any letter case.
        {{"*lumavale*"}, "http://WWW.LumaVale.TEST/", kCategoryAutomatic, kMatchPatternInHost},
        {{"*lumavale*"}, "http://x.test/?from=lumavale", kCategoryAutomatic, kMatchAddress},
        // A single page.
        {{"http://x.y.z/page.html"}, "http://x.y.z/page.html", kCategoryAutomatic, kMatchAddress},
        {{"http://x.y.z/page.html"}, "http://x.y.z/other.html", kCategoryAutomatic, kNoMatch},
        // All local files: any file address, no web address.
        {{"all local files"}, "file:///C:/dir/x.html", kCategoryAutomatic, kMatchLocalFile},
        {{"All Local Files"}, "file://server/share/x.html", kCategoryAutomatic, kMatchLocalFile},
        {{"all local files"}, "http://all local files/", kCategoryAutomatic, kNoMatch},
        {{"all local files"}, "http://a.b.c/", kCategoryAutomatic, kNoMatch},
        // The first entry that matches decides.
        {{"a.b.c", "*.b.c"}, "http://a.b.c/", kCategoryAutomatic, kMatchHost},
        {{"*.b.c", "a.b.c"}, "http://a.b.c/", kCategoryAutomatic, kMatchPatternInHost},
        // An address that cannot be cracked matches nothing but itself in the popup section.
        {{"*lumavale*"}, "lumavale.test", kCategoryAutomatic, kNoMatch},
        {{"lumavale.test"}, "lumavale.test", kCategoryAutomatic, kMatchAddress},
    };
    for (const auto& c : cases) {
        ListOf list(c.entries);
        EXPECT_EQ(list->Match(c.address, c.category), c.kind) << *c.entries.begin() << " vs " << c.address;
    }
}

// However long a page makes its address, its server is still the one on the list.
TEST(SiteListMatch, LongAddressesMatchByTheirHost)
{
    const std::string tail(2100, 'x');
    const struct {
        const char* entry;
        std::string address;
        int kind;
    } cases[] = {
        {"ads.example", "http://ads.example/" + tail, kMatchHost},
        {"*.example", "http://ads.example/?" + tail, kMatchPatternInHost},
        {"*xxxxx", "http://ads.example/" + tail, kMatchAddress},
        {"ads.example", "http://ads.example.test/" + tail, kNoMatch},
    };
    for (const auto& c : cases) {
        ListOf list({c.entry});
        EXPECT_EQ(list->Match(c.address, kCategoryAutomatic), c.kind) << c.entry;
    }
}

TEST(SiteListMatch, CategoriesChooseTheSection)
{
    ListOf list({"*.b.c"});
    const struct {
        DWORD category;
        int kind;
    } cases[] = {
        {kCategoryUnknown, kNoMatch},           {kCategoryControlKey, kNoMatch},
        {kCategorySecure, kMatchPatternInHost}, {kCategoryExit, kMatchPatternInHost},
        {kCategoryInteraction, kNoMatch},       {kCategoryAutomatic, kMatchPatternInHost},
        {6, kNoMatch},                          {kCategoryNested, kNoMatch},
        {kCategoryExemptZone, kMatchPatternInHost}, {kCategorySoftwareDownload, kNoMatch},
        {kCategoryCookieException, kNoMatch},   {kCategoryBlockList, kMatchPatternInHost},
        {12, kNoMatch},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list->Match("http://a.b.c/", c.category), c.kind) << "category " << c.category;
}

TEST(SiteListMatch, PublishersAndCookieSitesMatchAsPlainNames)
{
    ListOf publishers({"*Lumavale*", "Acme Corp"}, kCategorySoftwareDownload);
    EXPECT_EQ(publishers->Match("LUMAVALE Software Inc.", kCategorySoftwareDownload), kMatchPatternUnparsed);
    EXPECT_EQ(publishers->Match("Acme Corp", kCategorySoftwareDownload), kMatchAddress);
    EXPECT_EQ(publishers->Match("Acme Corporation", kCategorySoftwareDownload), kNoMatch);
    EXPECT_EQ(publishers->Match("Acme Corp", kCategoryAutomatic), kNoMatch) << "popup section is empty";

    ListOf cookies({"*.cookies.test"}, kCategoryCookieException);
    EXPECT_EQ(cookies->Match("www.cookies.test", kCategoryCookieException), kMatchPatternUnparsed);
    EXPECT_EQ(cookies->Match("http://www.cookies.test/", kCategoryCookieException), kMatchPatternInHost);
}

TEST(SiteListMatch, ExactOnlyWantsTheSameText)
{
    ListOf list({"*.b.c", "http://x.y.z/page.html"});
    EXPECT_EQ(list->Match("http://x.y.z/page.html", kCategoryAutomatic, true), kMatchAddress);
    EXPECT_EQ(list->Match("http://a.b.c/", kCategoryAutomatic, true), kNoMatch);
    EXPECT_EQ(list->Match("*.b.c", kCategoryAutomatic, true), kMatchAddress);
}

TEST(SiteListMatch, StoredPatternKeepsItsClosingStar)
{
    ListOf list({"*lumavale*"});
    ASSERT_EQ(list->Match("http://ads.lumavale.test/", kCategoryAutomatic), kMatchPatternInHost);
    EXPECT_EQ(list->Entries(ListSection::Popup), std::vector<std::string>{"*lumavale*"});
}

} // namespace
