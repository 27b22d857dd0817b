#include "support/child_process.h"
#include "support/clean_lists.h"
#include "support/data_files.h"
#include "support/message_box_answerer.h"
#include "support/settings_writers.h"

#include "popup/decision/popup_category.h"
#include "popup/lists/list_file_format.h"
#include "popup/lists/site_list.h"
#include "popup/lists/site_match.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<std::string>;

class SiteListFile : public test::CleanListsTest {};

TEST_F(SiteListFile, RoundTripRewritesOlderFilesInTheCurrentForm)
{
    const std::string path = test::DataFile("Exclude.npp");
    test::WriteBytes(path,
                     "lines before the first header are ignored\r\n"
                     "{Exit}\r\n"
                     "*lumavale*\r\n"
                     "http://ads.lumavale.test/pop.html\r\n" // covered by the pattern before it
                     "a.b.c\r\n"
                     "{activex}\r\n"
                     "Lumavale Software Inc.\r\n"
                     "{Other}\r\n"
                     "*.b.c\r\n"
                     "http://www.b.c/x\r\n"                  // covered
                     "x.b.c\r\n"                             // a bare server cannot be cracked: kept
                     "{CookieDelete}\r\n"
                     "*.cookies.test\r\n"
                     "www.cookies.test\r\n"                  // covered: cookie sites match as names
                     " trailing space \r\n");
    CSiteList list(SiteListKind::Block);
    ASSERT_TRUE(list.Load(true));
    EXPECT_EQ(list.Entries(ListSection::Popup), (Entries{"*lumavale*", "a.b.c", "*.b.c", "x.b.c"}));
    EXPECT_EQ(list.Entries(ListSection::Publisher), Entries{"Lumavale Software Inc."});
    EXPECT_EQ(list.Entries(ListSection::Cookie), (Entries{"*.cookies.test", " trailing space "}));

    ASSERT_TRUE(list.Save(true));
    const std::string expected =
        "{Other}\r\n*lumavale*\r\na.b.c\r\n*.b.c\r\nx.b.c\r\n"
        "{ActiveX}\r\nLumavale Software Inc.\r\n"
        "{CookieDelete}\r\n*.cookies.test\r\n trailing space \r\n";
    EXPECT_EQ(test::ReadBytes(path), expected);

    // What was written reads back to the same list and the same bytes.
    CSiteList again(SiteListKind::Block);
    ASSERT_TRUE(again.Load(true));
    ASSERT_TRUE(again.Save(true));
    EXPECT_EQ(test::ReadBytes(path), expected);
}

TEST_F(SiteListFile, EmptySectionsAndEmptyListsWriteNothing)
{
    CSiteList list(SiteListKind::Allow);
    int index;
    list.Add("Acme Corp", kCategorySoftwareDownload, index);
    ASSERT_TRUE(list.Save(true));
    EXPECT_EQ(test::ReadBytes(test::DataFile("Allow.npp")), "{ActiveX}\r\nAcme Corp\r\n");
    list.Clear();
    ASSERT_TRUE(list.Save(true));
    EXPECT_EQ(test::ReadBytes(test::DataFile("Allow.npp")), "");
    EXPECT_EQ(test::ReadBytes(test::DataFile("Allow.npp.tmp")), "<missing>");
}

TEST(ListFileLines, SplitAtLineEndsAndCutAfterTheLongestEntry)
{
    const std::string longest(2083, 'x');
    const struct {
        std::string text;
        Entries lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a\nb", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {longest + "\nb\n", {longest, "b"}},
        // The rest of an overlong line is dropped, not read as a line of its own.
        {longest + "y*.com\nb\n", {longest, "b"}},
        {longest + std::string(5000, 'y') + "\n", {longest}},
        {longest + "y", {longest}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitListLines(c.text), c.lines) << c.text.substr(0, 20) << " (" << c.text.size() << ")";
}

// An entry longer than a list file line cannot be added, so none is ever written; a file
// that has one anyway (written by hand, or by an older copy) loses its rest rather than
// gaining the rest as an entry: the tail "*.com" of a long address would block every .com.
TEST_F(SiteListFile, AnOverlongLineKeepsOnlyWhatFitsAnEntry)
{
    const std::string head = "http://ads.example/" + std::string(2083 - 19, 'x');
    test::WriteBytes(test::DataFile("Exclude.npp"), "{Other}\r\n" + head + "*.com\r\nnext.example\r\n");
    CSiteList list(SiteListKind::Block);
    ASSERT_TRUE(list.Load(true));
    EXPECT_EQ(list.Entries(ListSection::Popup), (Entries{head, "next.example"}));
    EXPECT_EQ(list.Match("http://innocent.com/", kCategoryAutomatic), kNoMatch);

    // The longest entry survives a save and a load as it is.
    ASSERT_TRUE(list.Save(true));
    CSiteList reloaded(SiteListKind::Block);
    ASSERT_TRUE(reloaded.Load(true));
    EXPECT_EQ(reloaded.Entries(ListSection::Popup), (Entries{head, "next.example"}));

    int index;
    EXPECT_EQ(reloaded.Add(head + "y", kCategoryAutomatic, index), kNoMatch);
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(reloaded.ReplaceAt(1, kCategoryAutomatic, head + "y"));
    EXPECT_EQ(reloaded.Entries(ListSection::Popup), (Entries{head, "next.example"}));
}

TEST_F(SiteListFile, MissingFileIsAnEmptyList)
{
    CSiteList list(SiteListKind::Allow);
    int index;
    list.Add("a.b.c", kCategoryAutomatic, index);
    EXPECT_TRUE(list.Load(true));
    EXPECT_EQ(list.Entries(ListSection::Popup), Entries{});
}

TEST_F(SiteListFile, AdministratorRestrictionRefusesSavesButNotTheLocalCopy)
{
    test::SetSettingDword(HKEY_LOCAL_MACHINE, "Restrictions", 0x4);
    CSiteList list(SiteListKind::Allow);
    int index;
    EXPECT_EQ(list.AddAndSave("a.b.c", kCategoryAutomatic, index), 0);
    EXPECT_EQ(index, 0) << "added in memory";
    EXPECT_EQ(test::ReadBytes(test::DataFile("Allow.npp")), "<missing>");
    EXPECT_FALSE(list.Save(false)) << "not written, and the save says so";
    EXPECT_EQ(test::ReadBytes(test::DataFile("Allow.npp")), "<missing>");
    EXPECT_TRUE(list.Save(true));
    EXPECT_EQ(test::ReadBytes(test::DataFile("Allow.npp")), "{Other}\r\na.b.c\r\n");
}

TEST_F(SiteListFile, AddAndSaveAndRemoveWriteTheFileAtOnce)
{
    CSiteList list(SiteListKind::Block);
    int index;
    list.AddAndSave("a.b.c", kCategoryAutomatic, index);
    list.AddAndSave("d.e.f", kCategoryExit, index);
    EXPECT_EQ(test::ReadBytes(test::DataFile("Exclude.npp")), "{Other}\r\na.b.c\r\nd.e.f\r\n");
    EXPECT_EQ(list.AddAndSave("a.b.c", kCategoryAutomatic, index), kMatchAddress);
    list.Remove("a.b.c", kCategoryAutomatic);
    EXPECT_EQ(test::ReadBytes(test::DataFile("Exclude.npp")), "{Other}\r\nd.e.f\r\n");
}

TEST_F(SiteListFile, AdministratorsPathReplacesTheDataFolder)
{
    const std::string shared = test::SharedFolder() + "Blocked sites.npp";
    test::SetSettingString(HKEY_CURRENT_USER, "ExcludeListName", shared);
    CSiteList block(SiteListKind::Block);
    EXPECT_EQ(block.ListFilePath(false), shared);
    EXPECT_EQ(block.ListFilePath(true), test::DataFile("Exclude.npp"));
    CSiteList allow(SiteListKind::Allow);
    EXPECT_EQ(allow.ListFilePath(false), test::DataFile("Allow.npp"));

    int index;
    block.AddAndSave("a.b.c", kCategoryAutomatic, index);
    EXPECT_EQ(test::ReadBytes(shared), "{Other}\r\na.b.c\r\n");
    EXPECT_EQ(test::ReadBytes(shared + ".lock"), "<missing>") << "the lock file is gone after the save";
}

void SetLastWriteTime(const std::string& path, LONGLONG secondsFromNow)
{
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER shifted;
    shifted.LowPart = now.dwLowDateTime;
    shifted.HighPart = now.dwHighDateTime;
    shifted.QuadPart += secondsFromNow * 10'000'000;
    const FILETIME time = {shifted.LowPart, shifted.HighPart};
    const winlib::FileHandle file(
        ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file);
    ASSERT_TRUE(::SetFileTime(file.get(), nullptr, nullptr, &time));
}

TEST_F(SiteListFile, ReloadIfChangedReadsANewerFileAndKeepsALocalCopy)
{
    const std::string shared = test::SharedFolder() + "Exclude.npp";
    test::WriteBytes(shared, "{Other}\r\nfirst.test\r\n");
    test::SetSettingString(HKEY_CURRENT_USER, "ExcludeListName", shared);

    // A browser starting without a local copy takes the administrator's list and keeps a copy.
    CSiteList list(SiteListKind::Block);
    ASSERT_TRUE(list.Load(true));
    list.ReloadIfChanged();
    EXPECT_EQ(list.Entries(ListSection::Popup), Entries{"first.test"});
    EXPECT_EQ(test::ReadBytes(test::DataFile("Exclude.npp")), "{Other}\r\nfirst.test\r\n");

    // The next start reads its local copy, which is newer than the shared file: no reload.
    CSiteList restarted(SiteListKind::Block);
    test::WriteBytes(test::DataFile("Exclude.npp"), "{Other}\r\nlocal.test\r\n");
    ASSERT_TRUE(restarted.Load(true));
    restarted.ReloadIfChanged();
    EXPECT_EQ(restarted.Entries(ListSection::Popup), Entries{"local.test"});

    // Unchanged since the list read it: nothing happens.
    list.Clear();
    list.ReloadIfChanged();
    EXPECT_EQ(list.Entries(ListSection::Popup), Entries{});

    // Changed by the administrator: read again, copied again.
    test::WriteBytes(shared, "{Other}\r\nsecond.test\r\n");
    SetLastWriteTime(shared, 5);
    restarted.ReloadIfChanged();
    EXPECT_EQ(restarted.Entries(ListSection::Popup), Entries{"second.test"});
    EXPECT_EQ(test::ReadBytes(test::DataFile("Exclude.npp")), "{Other}\r\nsecond.test\r\n");
}

TEST_F(SiteListFile, UnadministeredListReloadsOnlyWhenItsFileChanged)
{
    test::WriteBytes(test::DataFile("Allow.npp"), "{Other}\r\na.b.c\r\n");
    CSiteList list(SiteListKind::Allow);
    ASSERT_TRUE(list.Load(true));
    list.Clear();
    list.ReloadIfChanged();
    EXPECT_EQ(list.Entries(ListSection::Popup), Entries{});
    SetLastWriteTime(test::DataFile("Allow.npp"), 5);
    list.ReloadIfChanged();
    EXPECT_EQ(list.Entries(ListSection::Popup), Entries{"a.b.c"});
}

TEST_F(SiteListFile, AHeldLockFileIsWaitedForUntilItIsReleased)
{
    const std::string shared = test::SharedFolder() + "Allow.npp";
    test::WriteBytes(shared, "{Other}\r\na.b.c\r\n");
    test::SetSettingString(HKEY_CURRENT_USER, "AllowListName", shared);
    CSiteList list(SiteListKind::Allow);
    ASSERT_TRUE(list.Load(false));

    // Another machine's copy holds the lock for a second.
    const winlib::KernelHandle held(::CreateEventA(nullptr, TRUE, FALSE, "PopupTestsLockHeld"));
    test::ChildProcess holder("--child hold-lock \"" + shared + "\" PopupTestsLockHeld 1000");
    ASSERT_TRUE(test::WaitServingMessages(held.get(), 30000));
    // While it waits, nothing of this thread runs: it holds the list mutex.
    constexpr UINT kPosted = WM_APP + 7;
    ASSERT_TRUE(::PostThreadMessageA(::GetCurrentThreadId(), kPosted, 0, 0));
    int index;
    EXPECT_EQ(list.AddAndSave("d.e.f", kCategoryAutomatic, index), 0);
    EXPECT_EQ(test::ReadBytes(shared), "{Other}\r\na.b.c\r\nd.e.f\r\n");
    MSG msg;
    EXPECT_TRUE(::PeekMessageA(&msg, nullptr, kPosted, kPosted, PM_REMOVE)) << "a message was taken while waiting";
    EXPECT_EQ(holder.Wait(30000), 0u);
}

// A lock file that nobody holds open was left behind (by an older version, or a machine
// that lost its power): it is taken over at once.
TEST_F(SiteListFile, ALockFileThatNobodyHoldsIsTakenOver)
{
    const std::string shared = test::SharedFolder() + "Allow.npp";
    test::WriteBytes(shared, "{Other}\r\na.b.c\r\n");
    test::SetSettingString(HKEY_CURRENT_USER, "AllowListName", shared);
    CSiteList list(SiteListKind::Allow);
    ASSERT_TRUE(list.Load(false));
    test::WriteBytes(shared + ".lock", "");

    test::MessageBoxAnswerer answerer(IDOK);
    int index;
    EXPECT_EQ(list.AddAndSave("d.e.f", kCategoryAutomatic, index), 0);
    EXPECT_EQ(test::ReadBytes(shared), "{Other}\r\na.b.c\r\nd.e.f\r\n");
    EXPECT_FALSE(test::Exists(shared + ".lock"));
    EXPECT_TRUE(answerer.Seen().empty());
}

} // namespace
