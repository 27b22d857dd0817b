/*
 * Exercises editing of a site list and the trace lines it writes. The edit tests work on
 * memory-only lists: each call passes a category, which picks the section it acts on, and the
 * result is read back with Entries. The trace test uses a list with a real file, changes the
 * Logging setting between steps and compares just the part of the trace file that is new since the
 * previous look.
 */
#include "support/clean_lists.h"
#include "support/data_files.h"
#include "support/settings_writers.h"

#include "popup/decision/popup_category.h"
#include "popup/lists/site_list.h"
#include "popup/lists/site_match.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<std::string>;

TEST(SiteListEdit, AddRefusesWhatTheListAlreadyCovers)
{
    CSiteList list(SiteListKind::Allow, ListStorage::MemoryOnly);
    // Starts at 99 so that the 0 expected below can only have been written by Add.
    int index = 99;
    EXPECT_EQ(list.Add("*.b.c", kCategoryAutomatic, index), 0);
    EXPECT_EQ(index, 0);
    // Add gives 0 for a new entry, otherwise the kind of match that covers it, with index set to
    // -1. Here the host b.c is covered by *.b.c, and the exit category looks in the same section
    // as the automatic one.
    EXPECT_EQ(list.Add("http://b.c/", kCategoryExit, index), kMatchPatternInHost);
    EXPECT_EQ(index, -1);
    // The pattern's own text is found as an equal string, so the kind is kMatchAddress and not a
    // pattern kind.
    EXPECT_EQ(list.Add("*.b.c", kCategoryAutomatic, index), kMatchAddress);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(list.Add("http://x.test/", kCategoryExit, index), 0);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(list.Entries(ListSection::Popup), (Entries{"*.b.c", "http://x.test/"}));
}

TEST(SiteListEdit, OnlySomeCategoriesAddToASection)
{
    CSiteList list(SiteListKind::Block, ListStorage::MemoryOnly);
    int index = 0;
    const DWORD categories[] = {kCategoryUnknown,   kCategoryControlKey, kCategorySecure,
                                kCategoryInteraction, 6,                 kCategoryNested,
                                kCategoryExemptZone,  kCategoryBlockList, 12};
    for (const DWORD category : categories) {
        // For these categories 0 does not mean that anything was stored; only the index of -1
        // tells. Some of them, such as kCategoryBlockList, do match against the popup section, yet
        // adding under them leaves every section as it was.
        EXPECT_EQ(list.Add("http://a.b.c/", category, index), 0) << category;
        EXPECT_EQ(index, -1) << category;
    }
    EXPECT_EQ(list.Add("Acme Corp", kCategorySoftwareDownload, index), 0);
    EXPECT_EQ(list.Add("*.cookies.test", kCategoryCookieException, index), 0);
    EXPECT_EQ(list.Entries(ListSection::Popup), Entries{});
    EXPECT_EQ(list.Entries(ListSection::Publisher), Entries{"Acme Corp"});
    EXPECT_EQ(list.Entries(ListSection::Cookie), Entries{"*.cookies.test"});
}

TEST(SiteListEdit, RemoveReplaceCopyAndClear)
{
    CSiteList list(SiteListKind::Block, ListStorage::MemoryOnly);
    int index;
    list.Add("a.b.c", kCategoryAutomatic, index);
    list.Add("d.e.f", kCategoryAutomatic, index);
    list.Add("Acme Corp", kCategorySoftwareDownload, index);

    EXPECT_FALSE(list.Remove("a.b.c", kCategorySoftwareDownload)) << "other section";
    EXPECT_FALSE(list.Remove("a.b.c", kCategoryBlockList)) << "a category that removes nothing";
    EXPECT_TRUE(list.Remove("A.B.C", kCategoryAutomatic)) << "removal ignores letter case";
    EXPECT_EQ(list.Entries(ListSection::Popup), Entries{"d.e.f"});

    // One popup entry is left, so 0 is the only valid index; 1 is just past the end and must be
    // refused, as must -1.
    EXPECT_TRUE(list.ReplaceAt(0, kCategoryExit, "g.h.i"));
    EXPECT_FALSE(list.ReplaceAt(1, kCategoryExit, "x"));
    EXPECT_FALSE(list.ReplaceAt(-1, kCategoryExit, "x"));
    EXPECT_EQ(list.Entries(ListSection::Popup), Entries{"g.h.i"});

    CSiteList copy(SiteListKind::Block, ListStorage::MemoryOnly);
    // Put in first to show that CopyFrom replaces the contents and does not append to them.
    copy.Add("stale.entry", kCategoryAutomatic, index);
    copy.CopyFrom(list);
    EXPECT_EQ(copy.Entries(ListSection::Popup), Entries{"g.h.i"});
    EXPECT_EQ(copy.Entries(ListSection::Publisher), Entries{"Acme Corp"});
    // Copying a list onto itself must keep its entries; emptying the target before reading the
    // source would lose them here.
    copy.CopyFrom(copy);
    EXPECT_EQ(copy.Entries(ListSection::Popup), Entries{"g.h.i"});

    list.Clear();
    for (const ListSection section : {ListSection::Popup, ListSection::Publisher, ListSection::Cookie})
        EXPECT_EQ(list.Entries(section), Entries{});
    EXPECT_EQ(copy.Entries(ListSection::Popup), Entries{"g.h.i"}) << "a copy owns its entries";
}

TEST(SiteListEdit, WorkingCopiesHaveNoFile)
{
    CSiteList list(SiteListKind::Allow, ListStorage::MemoryOnly);
    EXPECT_EQ(list.ListFilePath(false), "");
    // Saving and loading without a file count as success, so callers can treat both kinds of list
    // alike.
    EXPECT_TRUE(list.Save(false));
    EXPECT_TRUE(list.Load(false));
}

// Remembers how much of the trace file has been looked at, so each comparison covers only the
// calls made since the one before it.
class SiteListTrace : public test::CleanListsTest {
protected:
    // The trace lines written since the last call, without the trace's own start and stop
    // lines (the trace file stays open and other lines may precede ours).
    std::string NewTraceLines()
    {
        const std::string all = test::ReadBytes(test::DataFile("awtrace.txt"));
        // With no trace file the marker itself is returned, so a failed comparison shows that the
        // file is missing and not merely empty.
        if (all == "<missing>")
            return all;
        std::string lines;
        size_t start = m_seen;
        while (start < all.size()) {
            size_t end = all.find("\r\n", start);
            // A line keeps its line end; a last line without one runs to the end of the file.
            end = end == std::string::npos ? all.size() : end + 2;
            const std::string line = all.substr(start, end - start);
            if (line.find(" Logging started") == std::string::npos && line.find(" Logging stopped") == std::string::npos)
                lines += line;
            start = end;
        }
        m_seen = all.size();
        return lines;
    }

private:
    // Offset in bytes into the trace file up to which lines have been returned.
    size_t m_seen = 0;
};

TEST_F(SiteListTrace, LevelThreeShowsListFilesAndAnyLevelShowsPatterns)
{
    test::SetSettingDword(HKEY_CURRENT_USER, "Logging", 3);
    CSiteList list(SiteListKind::Allow);
    int index;
    list.AddAndSave("*.b.c", kCategoryAutomatic, index);
    list.Load(true);
    list.Match("http://a.b.c/", kCategoryAutomatic);
    // Adds no trace line, because the list has no entry for local files yet. The same call further
    // down does, once "all local files" has been added.
    list.Match("file:///C:/x.html", kCategoryAutomatic);
    const std::string path = list.ListFilePath(true);
    char process[16];
    // The trace shows the process ID in lower-case hexadecimal without padding: 4660 would appear
    // as 1234.
    std::snprintf(process, sizeof process, "%x", static_cast<unsigned>(::GetCurrentProcessId()));
    EXPECT_EQ(NewTraceLines(), "Persist List File " + path + ", Process " + process + "\r\n" +
                                   "Init List File " + path + ", Process " + process + "\r\n" +
                                   "Found pattern *.b.c in a.b.c\r\n");

    test::SetSettingDword(HKEY_CURRENT_USER, "Logging", 1);
    // Below level 3 the save leaves no line, while the match that follows is still traced.
    list.Save(true);
    list.Add("all local files", kCategoryAutomatic, index);
    list.Match("file:///C:/x.html", kCategoryAutomatic);
    EXPECT_EQ(NewTraceLines(), "Found a local file\r\n");

    test::SetSettingDword(HKEY_CURRENT_USER, "Logging", 0);
    list.Match("http://a.b.c/", kCategoryAutomatic);
    list.Save(true);
    EXPECT_EQ(NewTraceLines(), "");
}

} // namespace
