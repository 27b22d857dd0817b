// The toolbar's "Clear cache": the question's boxes kept in ViewSourcePrefs beside the bits
// of others, and the result told only when something went.
#include "cache_seed.h"

#include "foundation/settings.h"
#include "popup/lists/site_lists.h"
#include "privacy/cache_query.h"
#include "resources/resource.h"
#include "support/clean_lists.h"
#include "support/modal_watcher.h"
#include "support/window_queries.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::chrono_literals;

constexpr char kPage[] = "http://www.cached.example/page.htm";

HWND FindCacheQuery()
{
    const HWND dialog = test::FindOwnedDialog(nullptr);
    return dialog && ::GetDlgItem(dialog, IDC_DELETE_FILES) ? dialog : nullptr;
}

HWND FindResultBox()
{
    const HWND box = test::FindOwnedDialog(nullptr);
    return box && test::MessageBoxText(box).rfind("AdWarden deleted", 0) == 0 ? box : nullptr;
}

class CacheQueryTest : public test::CleanListsTest {
protected:
    void SetUp() override
    {
        test::CleanListsTest::SetUp();
        test::EmptyBrowsingTraces();
        CreateSiteLists();
    }
    void TearDown() override
    {
        DestroySiteLists();
        test::EmptyBrowsingTraces();
        test::CleanListsTest::TearDown();
    }

    // Runs the manual cleanup, checking the box of checkId and pressing button; the text
    // of the result message ("" when none came).
    static std::string RunAnswering(int checkId, WORD button)
    {
        std::string result;
        test::ModalWatcher resultWatcher(FindResultBox, [&](HWND box) {
            result = test::MessageBoxText(box);
            ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        }, 3s);
        test::ModalWatcher queryWatcher(FindCacheQuery, [&](HWND dialog) {
            if (checkId)
                ::SendMessageA(::GetDlgItem(dialog, checkId), BM_CLICK, 0, 0);
            ::PostMessageA(dialog, WM_COMMAND, button, 0);
        });
        RunManualCleanup(nullptr, nullptr);
        queryWatcher.Join();
        resultWatcher.Join();
        EXPECT_TRUE(queryWatcher.Found());
        return result;
    }
};

TEST_F(CacheQueryTest, YesClearsTheCheckedItemsAndTellsWhatWent)
{
    test::SeedCachedFile(kPage, 1234);
    // The default 0x107: "Delete files" checked, the view-source bits below kept.
    const std::string result = RunAnswering(IDC_DELETE_COOKIES, IDYES);
    EXPECT_FALSE(test::InCache(kPage));
    EXPECT_EQ(0x307u, ReadSetting(setting::ViewSourcePrefs));
    EXPECT_EQ(0u, result.find("AdWarden deleted 1 files, 0 Favicons, and 0 cookies, and freed up ")) << result;
}

TEST_F(CacheQueryTest, NoKeepsEverythingAndStoresNothing)
{
    test::SeedCachedFile(kPage, 100);
    EXPECT_EQ("", RunAnswering(IDC_DELETE_COOKIES, IDNO));
    EXPECT_TRUE(test::InCache(kPage));
    EXPECT_EQ(0x107u, ReadSetting(setting::ViewSourcePrefs));
}

TEST_F(CacheQueryTest, NothingDeletedShowsNoResult)
{
    EXPECT_EQ("", RunAnswering(0, IDYES));
}

} // namespace
