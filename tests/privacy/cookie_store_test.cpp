// The cookies read from the prefix's own cookie files, set by child processes, deleted one
// at a time or with their file; damaged files read as what they hold and are never
// deleted unasked. And the manager's rows as plain values: sort keys, order, status.
#include "cache_seed.h"

#include "privacy/cookie_file.h"
#include "privacy/cookie_rows.h"
#include "privacy/cookie_store.h"
#include "resources/resource.h"
#include "winlib/handles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr char kThreeSite[] = "http://www.three.example/";
// Also the path a record of this site carries: the seeded URL ends in a slash, the path read back
// does not.
constexpr char kThreeHost[] = "www.three.example";

// Cookies of one path, in the order the store returns them, so tests can pick them by index. The
// enumeration itself must succeed even when nothing matches.
std::vector<CookieRecord> CookiesOf(const std::string& path)
{
    std::vector<CookieRecord> all;
    EXPECT_TRUE(EnumerateCookies(all));
    std::vector<CookieRecord> of;
    std::copy_if(all.begin(), all.end(), std::back_inserter(of), [&](const CookieRecord& r) { return r.path == path; });
    return of;
}

std::vector<std::string> Names(const std::vector<CookieRecord>& records)
{
    std::vector<std::string> names;
    for (const CookieRecord& record : records)
        names.push_back(record.name);
    return names;
}

// Replaces a file's content in place. The handle closes on return, before a test reads the file.
// ASSERT leaves only this helper, so the caller goes on after a failure.
void WriteBytes(const std::string& path, const std::string& content)
{
    const winlib::FileHandle file(
        ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file) << path;
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr));
}

// Works on the real cookie files, so traces are emptied on both sides of each test.
class CookieStoreTest : public testing::Test {
protected:
    void SetUp() override { test::EmptyBrowsingTraces(); }
    void TearDown() override { test::EmptyBrowsingTraces(); }

    // Three cookies of one site, in one file, expiring in different years.
    static void SeedThree()
    {
        // The years are deliberately out of step with the file order, so records returned in order
        // of expiry would be noticed.
        test::SeedCookie(kThreeSite, "first=1", 2090);
        test::SeedCookie(kThreeSite, "middle=2", 2070);
        test::SeedCookie(kThreeSite, "last=3", 2080);
    }
};

TEST_F(CookieStoreTest, EveryCookieOfEveryFileIsRead)
{
    SeedThree();
    test::SeedCookie("http://www.other.example/", "solo=x");

    const std::vector<CookieRecord> three = CookiesOf(kThreeHost);
    ASSERT_EQ((std::vector<std::string>{"first", "middle", "last"}), Names(three));
    EXPECT_EQ("2", three[1].value);
    // Marks just the first record of a file, even though the three share one source address.
    EXPECT_TRUE(three[0].firstInFile);
    EXPECT_FALSE(three[1].firstInFile);
    EXPECT_EQ(three[0].sourceAddress, three[2].sourceAddress) << "one file";
    // Position 0 means the address starts with the prefix, as cookie entries in the browser cache
    // do.
    EXPECT_EQ(0u, three[0].sourceAddress.find("Cookie:"));
    EXPECT_LT(::CompareFileTime(&three[1].expires, &three[2].expires), 0) << "2070 before 2080";
    EXPECT_NE(0u, three[0].created.dwHighDateTime);
    EXPECT_EQ(1u, CookiesOf("www.other.example").size());

    const std::vector<std::string> sites = CurrentCookieSites();
    // Three cookies in the file still count as one site.
    EXPECT_EQ(1, std::count(sites.begin(), sites.end(), kThreeHost)) << "one site per file";
    EXPECT_EQ(1, std::count(sites.begin(), sites.end(), "www.other.example"));
}

TEST_F(CookieStoreTest, DeletingTheMiddleOfThreeRewritesTheFileWithTheOtherTwo)
{
    SeedThree();
    const std::vector<CookieRecord> three = CookiesOf(kThreeHost);
    ASSERT_EQ(3u, three.size());

    // The result is the number of cookies really removed.
    EXPECT_EQ(1, DeleteCookies({three[1]}));

    EXPECT_EQ((std::vector<std::string>{"first", "last"}), Names(CookiesOf(kThreeHost)));
    EXPECT_TRUE(test::HasCookieEntry(kThreeHost));
    const auto lines = ReadCookieFileLines(test::CookieFileOf(kThreeHost));
    ASSERT_TRUE(lines);
    // Each record takes a fixed number of lines, so two whole records and nothing else may remain.
    EXPECT_EQ(2 * kCookieRecordLines, lines->size());
    // A new process reads the rewritten file as the browser's own.
    test::SeedCookie(kThreeSite, "added=4");
    EXPECT_EQ((std::vector<std::string>{"first", "last", "added"}), Names(CookiesOf(kThreeHost)));
}

TEST_F(CookieStoreTest, DeletingAllThreeRemovesTheCacheEntry)
{
    SeedThree();
    test::SeedCookie("http://www.other.example/", "solo=x");

    // The cache entry goes with the last cookie in its file; the other site's entry must stay.
    EXPECT_EQ(3, DeleteCookies(CookiesOf(kThreeHost)));

    EXPECT_FALSE(test::HasCookieEntry(kThreeHost));
    EXPECT_TRUE(test::HasCookieEntry("www.other.example"));
}

// A cookie another program took out meanwhile is not counted, and nothing else goes.
TEST_F(CookieStoreTest, ACookieNoLongerInItsFileIsNotCounted)
{
    SeedThree();
    const std::vector<CookieRecord> three = CookiesOf(kThreeHost);
    ASSERT_EQ(3u, three.size());
    // The same record is passed twice. The first call removes it and returns 1; the second finds
    // no match in the file, returns 0 and leaves the other two alone.
    ASSERT_EQ(1, DeleteCookies({three[0]}));
    EXPECT_EQ(0, DeleteCookies({three[0]}));
    EXPECT_EQ(2u, CookiesOf(kThreeHost).size());
}

// Files in the user's profile are anyone's to write: each damaged file reads as the
// records it holds, and neither reading it nor deleting a cookie it lacks removes it.
TEST_F(CookieStoreTest, DamagedFilesReadAsWhatTheyHoldAndStay)
{
    // Since 7 and 256 share no factor, each run of 256 steps yields every byte value once. 4096
    // bytes therefore hold 16 line feeds, making 17 lines: enough for one nine-line record but not
    // for two.
    std::string junk;
    for (int i = 0; i < 4096; ++i)
        junk.push_back(static_cast<char>(i * 7));
    // One complete record of nine lines: name, value, path, five numbers and the closing "*".
    const std::string record = "name\nvalue\nwww.damaged.example/\n1024\n1\n2\n3\n4\n*\n";
    struct Case {
        const char* what;
        std::string content;
        size_t records;
    };
    // The last number is how many records must be read. Whole records count even if their numbers
    // are nonsense or a line is far too long; an unfinished record at the end does not.
    const Case cases[] = {
        {"truncated after one record", record + "second\nvalue\nwww.dam", 1},
        {"binary junk", junk, 1}, // 17 lines between its 16 line feeds
        {"one line of 1 MB", std::string(1024 * 1024, 'q'), 0},
        {"a value line of 1 MB", "name\n" + std::string(1024 * 1024, 'v') + "\nwww.damaged.example/\n0\n0\n0\n0\n0\n*\n", 1},
        {"empty", "", 0},
        {"numbers that are none", "n\nv\nwww.damaged.example/\n-x\n\xff\n99999999999999999999\n\n\n*\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::EmptyBrowsingTraces();
        // Seeding a real cookie first gives the file a cache entry; its content is then replaced
        // while the entry stays.
        test::SeedCookie("http://www.damaged.example/", "a=1");
        const std::string file = test::CookieFileOf("www.damaged.example");
        ASSERT_FALSE(file.empty());
        WriteBytes(file, c.content);

        std::vector<CookieRecord> all;
        EXPECT_TRUE(EnumerateCookies(all));
        EXPECT_EQ(c.records, all.size());
        for (const CookieRecord& cookie : all) {
            // The 1 MB value still gives a record, but its text must come back within the limit.
            EXPECT_LE(cookie.value.size(), kMaxCookieLineLength);
            EXPECT_LE(cookie.path.size(), kMaxCookieLineLength);
            FormatCookieTime(cookie.expires); // any time a file gives is shown or left blank
        }
        CurrentCookieSites();
        CookieRecord absent;
        // With a record at hand its real address is used, so the delete has to look into the
        // damaged file itself. Files that yield no record get an address that matches nothing.
        absent.sourceAddress = all.empty() ? "Cookie:nobody@nowhere/" : all.front().sourceAddress;
        absent.name = "not in the file";
        EXPECT_EQ(0, DeleteCookies({absent}));
        EXPECT_TRUE(test::HasCookieEntry("www.damaged.example"));
    }
}

TEST(CookieRowsTest, HeaderClicksSortUpThenDownAndBadKeysReadAsTheFirstColumn)
{
    struct Case {
        int stored, column, after;
    };
    // Each row is stored key, clicked column, new key. A click on the current column flips the
    // sign (5 to -5); another column starts ascending. An invalid key counts as 1 first, so 99
    // with a click on the path column gives -1.
    const Case cases[] = {
        {1, kCookieColumnExpires, 5}, {5, kCookieColumnExpires, -5}, {-5, kCookieColumnExpires, 5},
        {-5, kCookieColumnPath, 1},   {1, kCookieColumnPath, -1},    {0, kCookieColumnName, 2},
        {99, kCookieColumnPath, -1},  {-7, kCookieColumnStatus, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.after, CookieSortAfterClick(c.stored, c.column)) << c.stored << " " << c.column;
    EXPECT_EQ(1, ValidCookieSort(0));
    EXPECT_EQ(1, ValidCookieSort(7));
    // The lowest int has no positive counterpart, so a range check that simply negates the key
    // would overflow here.
    EXPECT_EQ(1, ValidCookieSort(static_cast<int>(0x80000000u)));
    EXPECT_EQ(-6, ValidCookieSort(-6));
}

TEST(CookieRowsTest, EachColumnSortsBothWays)
{
    const auto make = [](const char* path, const char* name, const char* value, DWORD created, DWORD expires,
                         const char* status) {
        CookieRecord r;
        r.path = path;
        r.name = name;
        r.value = value;
        // The number goes into the high half of the FILETIME, so the comparison has to look beyond
        // the low half.
        r.created = FILETIME{0, created};
        r.expires = FILETIME{0, expires};
        r.status = status;
        return r;
    };
    // Values are chosen so that keys 1 to 5 each ask for a different order; sorting by a
    // neighbouring column would fail.
    const std::vector<CookieRecord> records = {
        make("b.example", "z", "2", 30, 100, "Exempt"),
        make("a.example", "y", "3", 10, 300, "Trusted"),
        make("c.example", "x", "1", 20, 200, "Manual Delete"),
    };
    struct Case {
        int key;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {1, {"a.example", "b.example", "c.example"}},  {-1, {"c.example", "b.example", "a.example"}},
        {2, {"c.example", "a.example", "b.example"}},  {3, {"c.example", "b.example", "a.example"}},
        {4, {"a.example", "c.example", "b.example"}},  {5, {"b.example", "c.example", "a.example"}},
        {-5, {"a.example", "c.example", "b.example"}}, {6, {"b.example", "c.example", "a.example"}},
    };
    for (const Case& c : cases) {
        // Sorts a fresh copy each time, so no case profits from the order the last one left.
        std::vector<CookieRecord> sorted = records;
        SortCookies(sorted, c.key);
        std::vector<std::string> paths;
        for (const CookieRecord& r : sorted)
            paths.push_back(r.path);
        EXPECT_EQ(c.paths, paths) << "key " << c.key;
    }
}

// A rule that keeps the cookie wins whatever the second argument says. That flag decides only when
// there is no exception: true gives exit delete, false manual delete.
TEST(CookieRowsTest, StatusNamesTheRuleThatKeepsTheCookieElseWhatDeletesIt)
{
    EXPECT_EQ(IDS_COOKIE_EXEMPT, CookieStatusString(CookieException::Listed, true));
    EXPECT_EQ(IDS_COOKIE_BROWSER_ACCEPTS, CookieStatusString(CookieException::BrowserAccepted, true));
    EXPECT_EQ(IDS_COOKIE_TRUSTED, CookieStatusString(CookieException::Trusted, false));
    EXPECT_EQ(IDS_COOKIE_EXIT_DELETE, CookieStatusString(CookieException::None, true));
    EXPECT_EQ(IDS_COOKIE_MANUAL_DELETE, CookieStatusString(CookieException::None, false));
}

TEST(CookieRowsTest, TimesShowTheLocalDateAndMinuteOrNothing)
{
    // The third field is the day of the week, which SystemTimeToFileTime ignores, so 0 will do.
    SYSTEMTIME local{2030, 6, 0, 15, 13, 45, 10, 0};
    FILETIME localTime{};
    FILETIME utc{};
    ASSERT_TRUE(::SystemTimeToFileTime(&local, &localTime));
    // Starts from local time and converts to UTC, so the expected 13:45 holds in any time zone.
    ASSERT_TRUE(::LocalFileTimeToFileTime(&localTime, &utc));
    const std::string shown = FormatCookieTime(utc);
    EXPECT_NE(std::string::npos, shown.find("2030")) << shown;
    // The last six characters show a 24-hour clock with the seconds dropped.
    EXPECT_EQ(" 13:45", shown.substr(shown.size() - 6)) << shown;
    // A time beyond what Windows can convert gives an empty text instead of a wrong date.
    EXPECT_EQ("", FormatCookieTime(FILETIME{0xFFFFFFFF, 0xFFFFFFFF}));
}

} // namespace
