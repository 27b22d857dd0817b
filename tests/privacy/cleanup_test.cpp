// The cleanup against a real browser cache, registry and Recent folder of the prefix.
#include "cache_seed.h"
#include "history_standin.h"

#include "foundation/settings.h"
#include "popup/decision/popup_category.h"
#include "popup/lists/site_lists.h"
#include "privacy/cache_entry_kind.h"
#include "privacy/cookie_exceptions.h"
#include "privacy/history_store.h"
#include "privacy/privacy_cleanup.h"
#include "support/clean_lists.h"
#include "winlib/com_ptr.h"
#include "winlib/handles.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <urlmon.h>
#include <wininet.h>

#include <vector>

namespace {

constexpr char kPage[] = "http://www.cached.example/page.htm";
constexpr char kSecurePage[] = "https://www.cached.example/secure.htm";
// The ending favicon.ico is what makes this address a site icon rather than a cached file, so it
// is counted apart from the two pages.
constexpr char kIcon[] = "http://www.cached.example/favicon.ico";
constexpr char kVisited[] = "http://www.visited.example/";
constexpr char kZoneDomains[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ZoneMap\\Domains";

// Gives each test empty traces, fresh site lists and an initialized COM. TearDown undoes this in
// reverse, and gtest runs it even when an assertion ends the test body early.
class CleanupTest : public test::CleanListsTest {
protected:
    void SetUp() override
    {
        test::CleanListsTest::SetUp();
        ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
        // Wiped before the test as well as after it, so that traces left by an interrupted run do
        // not upset the counts.
        test::EmptyBrowsingTraces();
        CreateSiteLists();
    }
    void TearDown() override
    {
        DestroySiteLists();
        test::EmptyBrowsingTraces();
        // Only CookieExceptionsSurvive writes this zone entry. Removing it here rather than in
        // that test clears it even if an assertion stops the test halfway.
        DeleteRegTree(HKEY_CURRENT_USER, (std::string(kZoneDomains) + "\\trusted.example").c_str());
        ::CoUninitialize();
        test::CleanListsTest::TearDown();
    }

    // Leaves at least one trace for each flag that Everything sets. The visit is seeded twice, as
    // a cache entry and in the history store, because clearing the history has to remove both.
    static void SeedEverything()
    {
        test::SeedCachedFile(kPage, 1000);
        test::SeedCachedFile(kSecurePage, 200);
        test::SeedCachedFile(kIcon, 30);
        test::SeedVisit(kVisited);
        test::SeedHistory(kVisited);
        test::SeedCookie("http://www.gone.example/", "session=1");
        test::SeedTypedAddresses({"http://typed.example/", "http://typed2.example/"});
        test::SeedRecentDocuments();
    }

    // Sets the six item flags and leaves the rest of the request at its defaults, so no zone
    // manager is passed.
    static CleanupRequest Everything()
    {
        CleanupRequest request;
        request.deleteCookies = request.deleteFiles = request.deleteSiteIcons = request.clearHistory =
            request.clearTypedAddresses = request.clearRecentDocuments = true;
        return request;
    }
};

TEST_F(CleanupTest, EveryChosenItemGoesAndIsCounted)
{
    SeedEverything();
    // Checks that the cookie and the visit really arrived; otherwise the checks for their absence
    // below would pass with nothing ever seeded.
    ASSERT_TRUE(test::HasCookieEntry("www.gone.example"));
    ASSERT_TRUE(test::InCache(test::VisitEntryName(kVisited)));

    const CleanupCounters counters = RunCleanup(Everything());

    EXPECT_FALSE(test::InCache(kPage));
    EXPECT_FALSE(test::InCache(kSecurePage));
    EXPECT_FALSE(test::InCache(kIcon));
    EXPECT_FALSE(test::InCache(test::VisitEntryName(kVisited)));
    EXPECT_FALSE(test::InHistory(kVisited));
    EXPECT_FALSE(test::HasCookieEntry("www.gone.example"));
    EXPECT_EQ(0u, test::TypedAddressCount());
    EXPECT_EQ(0, test::RecentDocumentCount());
    // The visit is not in this figure, nor is the emptied folder older, although
    // RecentDocumentCount would count that folder if it stayed.
    EXPECT_EQ(4u, counters.files) << "two cached files and two recent documents";
    EXPECT_EQ(1u, counters.siteIcons);
    EXPECT_EQ(1u, counters.cookies);
    // The seeded sizes add up to 1380 bytes. It is a lower bound because the cookie's own file is
    // deleted too, and the test does not set its size.
    EXPECT_GE(counters.bytesFreed, 1000u + 200 + 30 + 100 + 50);
    EXPECT_EQ(0u, counters.notDeleted);
}

// Each item alone: it goes, and everything else stays.
TEST_F(CleanupTest, EachItemIsClearedAloneAndTouchesNothingElse)
{
    struct Case {
        const char* item;
        // A pointer to member lets one loop switch on a single field of the request and later ask
        // which field it was, to work out what should be gone.
        bool CleanupRequest::*flag;
    };
    const Case cases[] = {
        {"cookies", &CleanupRequest::deleteCookies},
        {"files", &CleanupRequest::deleteFiles},
        {"site icons", &CleanupRequest::deleteSiteIcons},
        {"history", &CleanupRequest::clearHistory},
        {"typed addresses", &CleanupRequest::clearTypedAddresses},
        {"recent documents", &CleanupRequest::clearRecentDocuments},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Each round starts from a full set again, since the round before removed one item and
        // seeding on top of leftovers could blur the result.
        test::EmptyBrowsingTraces();
        SeedEverything();
        CleanupRequest request;
        request.*c.flag = true;
        RunCleanup(request);

        // One flag covers both the http and the https page, so the two checks below share this
        // value.
        const bool files = c.flag == &CleanupRequest::deleteFiles;
        EXPECT_EQ(!files, test::InCache(kPage));
        EXPECT_EQ(!files, test::InCache(kSecurePage));
        EXPECT_EQ(c.flag != &CleanupRequest::deleteSiteIcons, test::InCache(kIcon));
        EXPECT_EQ(c.flag != &CleanupRequest::clearHistory, test::InCache(test::VisitEntryName(kVisited)));
        EXPECT_EQ(c.flag != &CleanupRequest::clearHistory, test::InHistory(kVisited));
        EXPECT_EQ(c.flag != &CleanupRequest::deleteCookies, test::HasCookieEntry("www.gone.example"));
        EXPECT_EQ(c.flag == &CleanupRequest::clearTypedAddresses ? 0u : 2u, test::TypedAddressCount());
        // Untouched, the Recent folder holds 3: two files and the subfolder. Cleared, it gives 0
        // rather than -1, so the folder itself must survive.
        EXPECT_EQ(c.flag == &CleanupRequest::clearRecentDocuments ? 0 : 3, test::RecentDocumentCount());
    }
}

// The history store is the browser's (the stand-in here; Wine's own refuses to clear), and
// the store refusing leaves the cleanup's other items done.
TEST_F(CleanupTest, HistoryIsClearedInTheBrowsersStore)
{
    test::SeedHistory(kVisited);
    test::SeedHistory("http://www.second.example/");
    EXPECT_TRUE(ClearHistoryStore());
    EXPECT_FALSE(test::InHistory(kVisited));
    EXPECT_FALSE(test::InHistory("http://www.second.example/"));

    ASSERT_EQ(test::CallHistoryStandIn("DllUnregisterServer"), S_OK);
    test::SeedTypedAddresses({"http://typed.example/"});
    CleanupRequest request;
    request.clearHistory = request.clearTypedAddresses = true;
    const bool wineClears = ClearHistoryStore();
    // The history part fails in this run, yet the typed addresses must still go.
    RunCleanup(request);
    ASSERT_EQ(test::CallHistoryStandIn("DllRegisterServer"), S_OK);
    EXPECT_FALSE(wineClears) << "Wine's own store is not the one cleared";
    EXPECT_EQ(0u, test::TypedAddressCount());
}

// The cache walk's first call fails on an empty cache; the other items go all the same.
TEST_F(CleanupTest, AnEmptyCacheStillClearsTypedAddressesAndRecentDocuments)
{
    test::SeedTypedAddresses({"http://typed.example/"});
    test::SeedRecentDocuments();

    const CleanupCounters counters = RunCleanup(Everything());

    EXPECT_EQ(0u, test::TypedAddressCount());
    EXPECT_EQ(0, test::RecentDocumentCount());
    // Both are the recent documents; the cache had no files to add.
    EXPECT_EQ(2u, counters.files);
}

// Three cookies meet the two kinds of exception: first TestCookieException is asked directly under
// each setting, then a real cleanup must keep two cookies and delete one.
TEST_F(CleanupTest, CookieExceptionsSurvive)
{
    // On the exception list, in the Trusted sites zone (entered as "www." + site), and a
    // site of neither.
    int index = -1;
    ASSERT_EQ(0, ProcessSiteList(SiteListKind::Block)->AddAndSave("*.listed.example", kCategoryCookieException, index));
    winlib::RegKey www;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER,
                                               (std::string(kZoneDomains) + "\\trusted.example\\www").c_str(), 0,
                                               nullptr, 0, KEY_SET_VALUE, nullptr, www.put(), nullptr));
    // In the zone map the value name is the scheme and the data is the zone number, here for http
    // only.
    const DWORD trusted = URLZONE_TRUSTED;
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExA(www.get(), "http", 0, REG_DWORD,
                                              reinterpret_cast<const BYTE*>(&trusted), sizeof(trusted)));
    test::SeedCookie("http://www.listed.example/", "a=1");
    test::SeedCookie("http://trusted.example/", "b=2");
    test::SeedCookie("http://www.gone.example/", "c=3");
    winlib::ComPtr<IInternetSecurityManager> zones;
    ASSERT_TRUE(SUCCEEDED(::CoInternetCreateSecurityManager(nullptr, zones.put(), 0)));

    // The trusted site is kept only when the rule is on and a zone manager is there to ask;
    // lacking either, it counts as no exception.
    struct Case {
        const char* what;
        DWORD exceptions;
        IInternetSecurityManager* zones;
        bool trustedStays;
    };
    const Case cases[] = {
        {"trusted rule off", 0, zones.get(), false},
        {"no zone manager", kKeepTrustedSiteCookies, nullptr, false},
        {"trusted rule on", kKeepTrustedSiteCookies, zones.get(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.trustedStays ? CookieException::Trusted : CookieException::None,
                  TestCookieException("trusted.example", c.exceptions, c.zones));
        // The listed site does not depend on the flag or on the zone manager, so the same answer
        // is expected in all three cases.
        EXPECT_EQ(CookieException::Listed, TestCookieException("www.listed.example", c.exceptions, c.zones));
        EXPECT_EQ(CookieException::None, TestCookieException("www.gone.example", c.exceptions, c.zones));
    }

    // The rule reaches RunCleanup through the stored setting, while the zone manager travels in
    // the request; the trusted cookie needs both.
    WriteSetting(setting::CookieExceptions, kKeepTrustedSiteCookies);
    CleanupRequest request;
    request.deleteCookies = true;
    request.zones = zones.get();
    const CleanupCounters counters = RunCleanup(request);

    EXPECT_TRUE(test::HasCookieEntry("www.listed.example"));
    EXPECT_TRUE(test::HasCookieEntry("trusted.example"));
    EXPECT_FALSE(test::HasCookieEntry("www.gone.example"));
    EXPECT_EQ(1u, counters.cookies);
}

// Prefixes match in any letter case and the scheme must be whole, so "httpx:" is Other. The
// favicon.ico ending outranks the "Visited:" prefix, so a visit to an icon is a SiteIcon and not
// History.
TEST(CacheEntryKindTest, SourceAddressesAreToldApart)
{
    struct Case {
        const char* address;
        CacheEntryKind kind;
    };
    const Case cases[] = {
        {"Cookie:user@www.example.com/", CacheEntryKind::Cookie},
        {"COOKIE:user@www.example.com/", CacheEntryKind::Cookie},
        {"Visited: user@http://www.example.com/", CacheEntryKind::History},
        {"http://www.example.com/a.gif", CacheEntryKind::File},
        {"HTTPS://www.example.com/", CacheEntryKind::File},
        {"http://www.example.com/favicon.ico", CacheEntryKind::SiteIcon},
        {"Visited: user@http://www.example.com/FAVICON.ICO", CacheEntryKind::SiteIcon},
        {"ftp://www.example.com/file", CacheEntryKind::Other},
        {"httpx://www.example.com/", CacheEntryKind::Other},
        {"", CacheEntryKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kind, ClassifyCacheEntry(c.address)) << c.address;
}

// An entry in use (its file retrieved and not yet unlocked, as a download in progress holds
// it) is left and counted as not deleted; the rest of the cache goes all the same.
TEST_F(CleanupTest, AnEntryInUseIsSkippedAndTheRestGoes)
{
    test::SeedCachedFile(kPage, 100);
    test::SeedCachedFile(kSecurePage, 100);
    // The first call has no buffer and only reports the size needed; the second one succeeds and
    // thereby locks the entry until UnlockUrlCacheEntryFileA.
    DWORD size = 0;
    ::RetrieveUrlCacheEntryFileA(kPage, nullptr, &size, 0);
    // The extra byte keeps the buffer from being empty even if no size was reported.
    std::vector<BYTE> buffer(size + 1);
    auto* info = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
    ASSERT_TRUE(::RetrieveUrlCacheEntryFileA(kPage, info, &size, 0)) << ::GetLastError();

    CleanupRequest request;
    request.deleteFiles = true;
    const CleanupCounters counters = RunCleanup(request);
    // Must be read before the unlock: the entry is dropped at that point, and a later look would
    // find it gone although the cleanup had left it.
    const bool stayedWhileInUse = test::InCache(kPage);
    ::UnlockUrlCacheEntryFileA(kPage, 0);

    // Wine refuses the deletion while the entry is locked (and drops the entry once it is
    // unlocked): the cleanup counts it as not deleted and goes on.
    EXPECT_TRUE(stayedWhileInUse);
    EXPECT_FALSE(test::InCache(kSecurePage));
    // The locked kPage is the one not deleted, and kSecurePage is the one file counted below.
    EXPECT_EQ(1u, counters.notDeleted);
    EXPECT_EQ(1u, counters.files);
}

} // namespace
