// Cookie files as the browser writes them, and damaged: every one reads as what it holds.
#include "privacy/cookie_file.h"

#include "support/data_files.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

namespace {

// GetTempPathA ends its path with a backslash, so the name is simply appended. The tests share
// this one path and must not run at the same time.
std::string ScratchFile()
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(sizeof folder, folder);
    return std::string(folder) + "adwarden_cookie_test.txt";
}

// Nine lines make a record. The third holds host and path, and the site is its text before the
// "/".
const std::string kRecord = "name\nvalue\nwww.example.com/\n1024\n100\n200\n300\n400\n*\n";

TEST(CookieFileTest, FilesReadAsTheyAreAndGiveTheirSite)
{
    struct Case {
        const char* what;
        std::string bytes;
        size_t lines;
        std::optional<std::string> site;
    };
    // A last line without a line feed still counts, and fewer than three lines give no site. The
    // junk passes its length because a plain C string would end at its first zero byte.
    const Case cases[] = {
        {"one record", kRecord, 9, "www.example.com"},
        {"two records", kRecord + kRecord, 18, "www.example.com"},
        {"carriage returns", "n\r\nv\r\nwww.crlf.example/\r\n", 3, "www.crlf.example"},
        {"truncated inside the first record", "name\nvalue\n", 2, std::nullopt},
        {"no closing line feed", "n\nv\nsite.example/", 3, "site.example"},
        {"empty", "", 0, std::nullopt},
        {"binary junk", std::string("\x00\xff\x01\n\x80\x81\n\x00\x00\x00/\n", 12), 3, std::string("\x00\x00\x00", 3)},
    };
    const std::string path = ScratchFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::WriteBytes(path, c.bytes);
        const auto lines = ReadCookieFileLines(path);
        // Even the empty file must give a list, one with no lines; no value at all is the answer
        // for a missing file.
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(c.lines, lines->size());
        EXPECT_EQ(c.site, FirstCookieSite(*lines));
    }
    test::RemoveFile(path);
}

TEST(CookieFileTest, AMegabyteLineIsCutToOneLine)
{
    const std::string path = ScratchFile();
    test::WriteBytes(path, std::string(1024 * 1024, 'a') + "\nvalue\nwww.long.example/\n");
    const auto lines = ReadCookieFileLines(path);
    ASSERT_TRUE(lines.has_value());
    // The excess is dropped, not carried into further lines; otherwise the site would no longer be
    // on the third line.
    ASSERT_EQ(3u, lines->size());
    EXPECT_EQ(kMaxCookieLineLength, (*lines)[0].size());
    EXPECT_EQ("www.long.example", FirstCookieSite(*lines).value_or("<none>"));
    test::RemoveFile(path);
}

TEST(CookieFileTest, AMissingFileReadsAsNone)
{
    EXPECT_FALSE(ReadCookieFileLines(ScratchFile() + ".missing").has_value());
}

} // namespace
