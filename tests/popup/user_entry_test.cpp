/*
 * Checks how an entry from the user gets onto the allow or block list, or is refused. Each test
 * starts with a.b.c on the block list and *.x.y on the allow list, sets the button with which
 * message boxes are answered, and calls AddUserEntry or one of its helpers. It then looks at the
 * texts shown, the entries of both lists, the list files and the reload codes that reached the
 * fake toolbar. The first list passed is the one to add to, the second is the opposite one that is
 * checked for the same text.
 */
#include "fake_toolbar.h"
#include "support/clean_lists.h"
#include "support/data_files.h"
#include "support/message_box_answerer.h"

#include "popup/decision/popup_category.h"
#include "popup/lists/site_lists.h"
#include "popup/lists/user_entry_addition.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<std::string>;

constexpr char kAlreadyHere[] =
    "This page, server, or domain is already on this list. It will not be added a second time";
constexpr char kOnBlockList[] =
    "This page, server, or domain is already on your block list. Do you want to remove it from there?";
constexpr char kOnAllowList[] =
    "This page, server, or domain is already on your allow list. Do you want to remove it from there?";

// The two lists belong to the process and not to the fixture, so they are created and destroyed
// around each test to keep entries from leaking into the next.
class UserEntry : public test::CleanListsTest {
protected:
    void SetUp() override
    {
        // The base class runs first here and last in TearDown, so the lists exist only while the
        // clean list files are in place.
        CleanListsTest::SetUp();
        CreateSiteLists();
        int index;
        // Saved as well as added, because the tests compare whole files: Exclude.npp starts out as
        // the {Other} header followed by a.b.c.
        Block().AddAndSave("a.b.c", kCategoryAutomatic, index);
        Allow().AddAndSave("*.x.y", kCategoryAutomatic, index);
    }
    void TearDown() override
    {
        DestroySiteLists();
        CleanListsTest::TearDown();
    }
    static CSiteList& Allow() { return *ProcessSiteList(SiteListKind::Allow); }
    static CSiteList& Block() { return *ProcessSiteList(SiteListKind::Block); }

    // The additions in SetUp leave no codes here, so a test sees only those its own calls cause.
    test::FakeToolbar m_toolbar;
};

TEST_F(UserEntry, NewEntryIsSavedAndAnnounced)
{
    test::MessageBoxAnswerer answerer(IDOK);
    EXPECT_TRUE(AddUserEntry(nullptr, Allow(), Block(), "d.e.f", kCategoryAutomatic));
    EXPECT_TRUE(answerer.Seen().empty());
    EXPECT_EQ(test::ReadBytes(test::DataFile("Allow.npp")), "{Other}\r\n*.x.y\r\nd.e.f\r\n");
    // Only the list that changed is announced.
    EXPECT_EQ(m_toolbar.Codes(), std::vector<LPARAM>{kNotifyReloadAllowList});
}

TEST_F(UserEntry, EntryOnTheTargetListIsRefused)
{
    test::MessageBoxAnswerer answerer(IDOK);
    EXPECT_FALSE(AddUserEntry(nullptr, Block(), Allow(), "a.b.c", kCategoryAutomatic));
    const auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "AdWarden");
    EXPECT_EQ(seen[0].text, kAlreadyHere);
    // A box without a Yes button: the user is told and has nothing to decide.
    EXPECT_FALSE(seen[0].hasYes);
    EXPECT_EQ(Block().Entries(ListSection::Popup), Entries{"a.b.c"});
    EXPECT_TRUE(m_toolbar.Codes().empty());
}

// A list file holds at most 2,083 characters to an entry; a longer one is refused with a
// message before anything changes, one of exactly that length goes on the list.
TEST_F(UserEntry, AnEntryTooLongForTheListFileIsRefused)
{
    test::MessageBoxAnswerer answerer(IDOK);
    // The address part is 19 characters, so this entry has 19 + 2100 = 2119, which is 36 over the
    // limit.
    const std::string tooLong = "http://ads.example/" + std::string(2100, 'x');
    EXPECT_FALSE(AddUserEntry(nullptr, Block(), Allow(), tooLong, kCategoryAutomatic));
    const auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "AdWarden");
    EXPECT_EQ(seen[0].text, "This entry is too long to be put on a list: an entry can have at most 2083 characters."
                            "\r\n\r\nUse the server or the domain instead.");
    EXPECT_EQ(Block().Entries(ListSection::Popup), Entries{"a.b.c"});
    EXPECT_EQ(test::ReadBytes(test::DataFile("Exclude.npp")), "{Other}\r\na.b.c\r\n");
    EXPECT_TRUE(m_toolbar.Codes().empty());

    // 19 + 2064 = 2083 characters, the longest entry still accepted.
    const std::string longest = "http://ads.example/" + std::string(2083 - 19, 'x');
    EXPECT_TRUE(AddUserEntry(nullptr, Block(), Allow(), longest, kCategoryAutomatic));
    // Still the one box from the refusal above, so the second call showed none.
    EXPECT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(Block().Entries(ListSection::Popup), (Entries{"a.b.c", longest}));
}

// Saved, it would read back as a header and carry the entries after it into that section.
TEST_F(UserEntry, AnEntryWrittenAsASectionHeaderIsRefused)
{
    test::MessageBoxAnswerer answerer(IDOK);
    for (const char* header : {"{Other}", "{activex}", "{CookieDelete}", "{Exit}"}) {
        SCOPED_TRACE(header);
        EXPECT_FALSE(AddUserEntry(nullptr, Block(), Allow(), header, kCategoryAutomatic));
    }
    const auto seen = answerer.Seen();
    // One box for each of the four headers; none is dropped silently.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].text, "This entry cannot be put on a list: the list file uses it as the name of a section.");
    EXPECT_EQ(test::ReadBytes(test::DataFile("Exclude.npp")), "{Other}\r\na.b.c\r\n");
    EXPECT_TRUE(m_toolbar.Codes().empty());

    // Only the header words themselves: braces around anything else are an entry.
    EXPECT_TRUE(AddUserEntry(nullptr, Block(), Allow(), "{ads}.example", kCategoryAutomatic));
    EXPECT_EQ(Block().Entries(ListSection::Popup), (Entries{"a.b.c", "{ads}.example"}));
}

TEST_F(UserEntry, OnlyTheExactTextCountsAsADuplicate)
{
    // Covered by the pattern, yet not the same text: no question, added.
    test::MessageBoxAnswerer answerer(IDCANCEL);
    // The pattern *.x.y on the allow list would match this text, which contains .x.y, but the
    // check compares whole strings. Had a question been asked, the Cancel answer would have made
    // the call fail.
    EXPECT_TRUE(AddUserEntry(nullptr, Block(), Allow(), "*.x.y.z", kCategoryAutomatic));
    EXPECT_TRUE(answerer.Seen().empty());
    EXPECT_EQ(Block().Entries(ListSection::Popup), (Entries{"a.b.c", "*.x.y.z"}));
}

TEST_F(UserEntry, YesMovesTheEntryBetweenTheLists)
{
    test::MessageBoxAnswerer answerer(IDYES);
    EXPECT_TRUE(AddUserEntry(nullptr, Allow(), Block(), "a.b.c", kCategoryAutomatic));
    const auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, kOnBlockList);
    EXPECT_TRUE(seen[0].hasYes && seen[0].hasNo && seen[0].hasCancel);
    // With its last entry gone the file is empty; not even the section header stays behind.
    EXPECT_EQ(test::ReadBytes(test::DataFile("Exclude.npp")), "");
    EXPECT_EQ(test::ReadBytes(test::DataFile("Allow.npp")), "{Other}\r\n*.x.y\r\na.b.c\r\n");
    // The block list is announced before the allow list: the entry leaves the old list first and
    // then joins the new one.
    EXPECT_EQ(m_toolbar.Codes(), (std::vector<LPARAM>{kNotifyReloadBlockList, kNotifyReloadAllowList}));
}

TEST_F(UserEntry, NoKeepsTheEntryOnTheOtherList)
{
    test::MessageBoxAnswerer answerer(IDNO);
    // No still adds the entry, so it ends up on both lists. Only the block list changed, hence the
    // single reload code.
    EXPECT_TRUE(AddUserEntry(nullptr, Block(), Allow(), "*.x.y", kCategoryAutomatic));
    const auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, kOnAllowList);
    EXPECT_EQ(Allow().Entries(ListSection::Popup), Entries{"*.x.y"});
    EXPECT_EQ(Block().Entries(ListSection::Popup), (Entries{"a.b.c", "*.x.y"}));
    EXPECT_EQ(m_toolbar.Codes(), std::vector<LPARAM>{kNotifyReloadBlockList});
}

TEST_F(UserEntry, CancelChangesNothing)
{
    test::MessageBoxAnswerer answerer(IDCANCEL);
    // Runs the check without the adding step. Cancel has to come back as Refused, with both lists
    // still as SetUp filled them and no code sent.
    EXPECT_EQ(CheckUserEntry(nullptr, Allow(), Block(), "a.b.c", kCategoryAutomatic), EntryCheck::Refused);
    EXPECT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(Block().Entries(ListSection::Popup), Entries{"a.b.c"});
    EXPECT_EQ(Allow().Entries(ListSection::Popup), Entries{"*.x.y"});
    EXPECT_TRUE(m_toolbar.Codes().empty());
}

TEST_F(UserEntry, AlreadyInListNamesTheEntry)
{
    test::MessageBoxAnswerer answerer(IDOK);
    // The percent signs must appear in the message as typed, which fails if the entry is ever used
    // as a format string.
    ShowAlreadyInList(nullptr, "100% Lumavale %s");
    const auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "100% Lumavale %s already in this list. It will not be added a second time");
}

} // namespace
