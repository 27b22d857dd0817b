// Lists shared by several browser processes: each test starts this program again as the
// other process.
#include "fake_toolbar.h"
#include "support/child_process.h"
#include "support/clean_lists.h"
#include "support/data_files.h"
#include "support/message_box_answerer.h"
#include "support/settings_writers.h"

#include "popup/decision/popup_category.h"
#include "popup/lists/site_lists.h"
#include "popup/lists/site_match.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<std::string>;

class SiteListProcesses : public test::CleanListsTest {
protected:
    void TearDown() override
    {
        DestroySiteLists();
        CleanListsTest::TearDown();
    }
};

TEST_F(SiteListProcesses, AChangeInOneProcessReachesTheListsOfAnother)
{
    test::FakeToolbar toolbar;
    CreateSiteLists();
    const std::string page = "http://pop.lumavale.test/ad.html";
    ASSERT_EQ(ProcessSiteList(SiteListKind::Allow)->Match(page, kCategoryAutomatic), kNoMatch);

    EXPECT_EQ(test::RunChild("--child add-allow pop.lumavale.test"), 0u);

    EXPECT_EQ(toolbar.Codes(), std::vector<LPARAM>{kNotifyReloadAllowList});
    EXPECT_EQ(ProcessSiteList(SiteListKind::Allow)->Match(page, kCategoryAutomatic), kMatchHost);
    EXPECT_TRUE(IsOnSiteList(SiteListKind::Allow, page, kCategoryAutomatic));
    EXPECT_FALSE(IsOnSiteList(SiteListKind::Block, page, kCategoryAutomatic));
}

TEST_F(SiteListProcesses, AnUnannouncedChangeOfTheSharedFileIsFoundByReloadIfChanged)
{
    const std::string shared = test::SharedFolder() + "Exclude.npp";
    test::WriteBytes(shared, "{Other}\r\nfirst.test\r\n");
    test::SetSettingString(HKEY_CURRENT_USER, "ExcludeListName", shared);
    CreateSiteLists();
    CSiteList& block = *ProcessSiteList(SiteListKind::Block);
    ASSERT_EQ(block.Entries(ListSection::Popup), Entries{"first.test"});

    // The file systems keep write times to a few milliseconds at best: let the child's
    // save be visibly later than the file this process read.
    ::Sleep(50);
    EXPECT_EQ(test::RunChild("--child save-block second.test"), 0u);
    EXPECT_EQ(block.Entries(ListSection::Popup), Entries{"first.test"}) << "nobody was told";

    block.ReloadIfChanged();
    EXPECT_EQ(block.Entries(ListSection::Popup), (Entries{"first.test", "second.test"}));
    EXPECT_EQ(test::ReadBytes(test::DataFile("Exclude.npp")), "{Other}\r\nfirst.test\r\nsecond.test\r\n");
}

// The administrator's file, newer than the list, is held open by its writer for a moment:
// the list and its local copy stay as they were, and the next look reads the file.
// Another process saved the list unannounced: a change here is made to the file as it is
// now, not to the copy read before, so neither side's entries are lost.
TEST_F(SiteListProcesses, AChangeKeepsWhatAnotherProcessSavedMeanwhile)
{
    CreateSiteLists();
    CSiteList& block = *ProcessSiteList(SiteListKind::Block);
    int index;
    block.AddAndSave("first.test", kCategoryAutomatic, index);
    EXPECT_EQ(test::RunChild("--child save-block second.test"), 0u);

    block.AddAndSave("third.test", kCategoryAutomatic, index);
    EXPECT_EQ(block.Entries(ListSection::Popup), (Entries{"first.test", "second.test", "third.test"}));
    EXPECT_EQ(test::RunChild("--child save-block fourth.test"), 0u);
    EXPECT_TRUE(block.Remove("first.test", kCategoryAutomatic));
    EXPECT_EQ(test::ReadBytes(test::DataFile("Exclude.npp")), "{Other}\r\nsecond.test\r\nthird.test\r\nfourth.test\r\n");
}

TEST_F(SiteListProcesses, AnAdministeredListHeldOpenByItsWriterKeepsTheLocalCopy)
{
    const std::string shared = test::SharedFolder() + "Allow.npp";
    const std::string before = "{Other}\r\nfirst.test\r\nsecond.test\r\n";
    test::WriteBytes(shared, before);
    test::SetSettingString(HKEY_CURRENT_USER, "AllowListName", shared);
    CSiteList list(SiteListKind::Allow);
    ASSERT_TRUE(list.Load(true));
    list.ReloadIfChanged();
    ASSERT_EQ(list.Entries(ListSection::Popup), (Entries{"first.test", "second.test"}));
    ASSERT_EQ(test::ReadBytes(test::DataFile("Allow.npp")), before);

    ::Sleep(50); // a visibly later write time
    test::WriteBytes(shared, "{Other}\r\nthird.test\r\n");
    const winlib::KernelHandle held(::CreateEventA(nullptr, TRUE, FALSE, "PopupTestsListHeld"));
    test::ChildProcess writer("--child hold-file \"" + shared + "\" PopupTestsListHeld 3000");
    ASSERT_TRUE(test::WaitServingMessages(held.get(), 30000));

    list.ReloadIfChanged();
    EXPECT_EQ(list.Entries(ListSection::Popup), (Entries{"first.test", "second.test"}));
    EXPECT_EQ(test::ReadBytes(test::DataFile("Allow.npp")), before);
    EXPECT_FALSE(list.Load(false));
    EXPECT_EQ(list.Entries(ListSection::Popup), (Entries{"first.test", "second.test"}));

    EXPECT_EQ(writer.Wait(30000), 0u);
    list.ReloadIfChanged();
    EXPECT_EQ(list.Entries(ListSection::Popup), Entries{"third.test"});
    EXPECT_EQ(test::ReadBytes(test::DataFile("Allow.npp")), "{Other}\r\nthird.test\r\n");
}

TEST_F(SiteListProcesses, AnAdministeredListWhoseReadingBreaksOffKeepsTheEntries)
{
    const std::string shared = test::SharedFolder() + "Allow.npp";
    test::WriteBytes(shared, "{Other}\r\nfirst.test\r\nsecond.test\r\n");
    test::SetSettingString(HKEY_CURRENT_USER, "AllowListName", shared);
    CSiteList list(SiteListKind::Allow);
    ASSERT_TRUE(list.Load(false));

    const std::string server = "\\\\.\\pipe\\PopupTestsBrokenList";
    test::SetSettingString(HKEY_CURRENT_USER, "AllowListName", server);
    const winlib::KernelHandle waiting(::CreateEventA(nullptr, TRUE, FALSE, "PopupTestsBrokenListWaits"));
    test::ChildProcess share("--child serve-broken-list " + server + " PopupTestsBrokenListWaits");
    ASSERT_TRUE(test::WaitServingMessages(waiting.get(), 30000));
    EXPECT_FALSE(list.Load(false)) << "a list read in part is no list";
    EXPECT_EQ(list.Entries(ListSection::Popup), (Entries{"first.test", "second.test"}));
    EXPECT_EQ(share.Wait(30000), 0u);
}

// Waits out the 30-second limit twice, once saving and once loading.
TEST_F(SiteListProcesses, ALockFileHeldPastTheLimitLeavesTheSharedListUnchanged)
{
    const std::string shared = test::SharedFolder() + "Exclude.npp";
    const std::string original = "{Other}\r\na.b.c\r\n";
    test::WriteBytes(shared, original);
    test::SetSettingString(HKEY_CURRENT_USER, "ExcludeListName", shared);
    CSiteList list(SiteListKind::Block);
    ASSERT_TRUE(list.Load(false));

    const winlib::KernelHandle held(::CreateEventA(nullptr, TRUE, FALSE, "PopupTestsLockHeldLong"));
    test::ChildProcess holder("--child hold-lock \"" + shared + "\" PopupTestsLockHeldLong 70000");
    ASSERT_TRUE(test::WaitServingMessages(held.get(), 30000));

    test::MessageBoxAnswerer answerer(IDOK);
    int index;
    list.Add("d.e.f", kCategoryAutomatic, index);
    const DWORD start = ::GetTickCount();
    EXPECT_FALSE(list.Save(false));
    EXPECT_GE(::GetTickCount() - start, 30000u - 100u) << "gave up before the limit";
    EXPECT_EQ(test::ReadBytes(shared), original);
    const auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "AdWarden");
    EXPECT_EQ(seen[0].text,
              "Unable to lock the list file.\r\n\r\nPlease contact your system administrator to correct this problem.");
    EXPECT_TRUE(seen[0].listMutexFree) << "the box waits for the user while every browser waits for the lists";

    // A load without the lock keeps the entries the list had.
    EXPECT_FALSE(list.Load(false));
    EXPECT_EQ(list.Entries(ListSection::Popup), (Entries{"a.b.c", "d.e.f"}));
    ASSERT_EQ(answerer.Seen().size(), 2u);
    EXPECT_TRUE(answerer.Seen()[1].listMutexFree);
    EXPECT_EQ(holder.Wait(30000), 0u);
}

// A browser dies inside a save: its lock file goes with it, and the next save of another
// browser does not wait for it.
TEST_F(SiteListProcesses, TheLockFileOfAKilledBrowserGoesWithIt)
{
    const std::string shared = test::SharedFolder() + "Exclude.npp";
    test::WriteBytes(shared, "{Other}\r\na.b.c\r\n");
    test::SetSettingString(HKEY_CURRENT_USER, "ExcludeListName", shared);
    CSiteList list(SiteListKind::Block);
    ASSERT_TRUE(list.Load(false));

    const winlib::KernelHandle taken(::CreateEventA(nullptr, TRUE, FALSE, "PopupTestsLockTaken"));
    test::ChildProcess browser("--child take-lock \"" + shared + "\" PopupTestsLockTaken");
    ASSERT_TRUE(test::WaitServingMessages(taken.get(), 30000));
    ASSERT_TRUE(test::Exists(shared + ".lock"));
    browser.Kill();
    EXPECT_FALSE(test::Exists(shared + ".lock"));

    test::MessageBoxAnswerer answerer(IDOK);
    int index;
    list.Add("d.e.f", kCategoryAutomatic, index);
    EXPECT_TRUE(list.Save(false));
    EXPECT_EQ(test::ReadBytes(shared), "{Other}\r\na.b.c\r\nd.e.f\r\n");
    EXPECT_TRUE(answerer.Seen().empty());
}

// Another browser process keeps the list mutex (its list file is on a share that does not
// answer): a popup decision here waits a little, then judges without the lists, once.
TEST_F(SiteListProcesses, ADecisionDoesNotWaitForTheListsOfAHungBrowser)
{
    test::WriteBytes(test::DataFile("Exclude.npp"), "{Other}\r\nads.example\r\n");
    test::SetSettingDword(HKEY_CURRENT_USER, "Logging", 1);
    CreateSiteLists();
    const std::string page = "http://ads.example/";
    const winlib::KernelHandle held(::CreateEventA(nullptr, TRUE, FALSE, "PopupTestsListMutexHeld"));
    test::ChildProcess hung("--child hold-list-mutex PopupTestsListMutexHeld 8000");
    ASSERT_TRUE(test::WaitServingMessages(held.get(), 30000));

    CDecisionLists lists;
    EXPECT_FALSE(lists.Matches(SiteListKind::Block, page, kCategoryAutomatic));
    EXPECT_FALSE(lists.Matches(SiteListKind::Block, page, kCategoryAutomatic));
    const std::string trace = test::ReadBytes(test::DataFile("awtrace.txt"));
    const std::string line = "Site lists busy for 2000 ms: the popup is judged without them\r\n";
    const size_t first = trace.find(line);
    EXPECT_NE(first, std::string::npos) << trace;
    EXPECT_EQ(trace.find(line, first + 1), std::string::npos) << "the second lookup did not wait again";

    EXPECT_EQ(hung.Wait(30000), 0u);
    CDecisionLists next;
    EXPECT_TRUE(next.Matches(SiteListKind::Block, page, kCategoryAutomatic));
}

} // namespace
