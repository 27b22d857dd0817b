// The log's byte format, without files.
#include "popup/decision/log_file_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Checks the log's byte layout on strings held in memory. A log is a 20-byte head, made of a
// version line and a count line of ten bytes, followed by records that each carry a length line
// and a body. Records built by EncodeLogRecord go into SplitLogFile, FindLogAppendPoint and
// CompactLog, while DecodeLogRecord takes a body without its length line. Most tests walk a table
// of cases and put the case into the failure message.
TEST(LogFileFormat, NumbersAreReadFromTheLeadingDigitsOfTenBytes)
{
    // Parsing stops at the first byte that is not a digit or after ten bytes: "0000000123456"
    // gives 123, because "456" lies beyond the tenth. No leading digit gives 0, and a number too
    // large for a DWORD is held at 0xFFFFFFFF instead of wrapping.
    const struct {
        std::string bytes;
        DWORD value;
    } cases[] = {
        {"00000012\r\n", 12},      {"00000012", 12},       {"12ab\r\n", 12},       {"", 0},
        {"\r\n00000012", 0},       {"0000000123456", 123}, {"9999999999", 0xFFFFFFFF},
        {"4294967295", 0xFFFFFFFF}, {"0004294967", 4294967},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLogNumber(c.bytes), c.value) << c.bytes;
    EXPECT_EQ(LogNumberLine(0), "00000000\r\n");
    EXPECT_EQ(LogNumberLine(640), "00000640\r\n");
}

// Body fields end at a line break, so a raw one in an address would shift the fields after it. CR
// becomes %0D and LF becomes %0A, while an escape already present stays as it is.
TEST(LogFileFormat, LineBreaksInAddressesAreStoredAsUrlEscapes)
{
    const struct {
        std::string address;
        std::string stored;
    } cases[] = {
        {"http://a.example/b?c=%0D", "http://a.example/b?c=%0D"},
        {"http://a.example/\r\n", "http://a.example/%0D%0A"},
        {"\n\r\n", "%0A%0D%0A"},
        {"javascript:a()\nb()", "javascript:a()%0Ab()"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogAddress(c.address), c.stored);
}

TEST(LogFileFormat, RecordIsFramedByItsBodyLength)
{
    const std::string record = EncodeLogRecord(1700000000, "Nested", "http://o.example/", "lumavale-dialog:alert", 0, 120);
    const std::string body = "1700000000\r\nNested\r\nhttp://o.example/\r\nlumavale-dialog:alert\r\n00000000\r\n00000120\r\n";
    // The body is 82 bytes long (12 + 8 + 19 + 23 + 10 + 10), so six zeros and two digits make the
    // eight of the length line. The length does not count its own line.
    EXPECT_EQ(record, "000000" + std::to_string(body.size()) + "\r\n" + body);

    const CLogFileRecord decoded = DecodeLogRecord(body);
    EXPECT_EQ(decoded.time, "1700000000");
    EXPECT_EQ(decoded.category, "Nested");
    EXPECT_EQ(decoded.origin, "http://o.example/");
    EXPECT_EQ(decoded.destination, "lumavale-dialog:alert");
    EXPECT_EQ(decoded.width, "00000000");
    EXPECT_EQ(decoded.height, "00000120");

    // An old record has no size lines; they read as empty.
    const CLogFileRecord old = DecodeLogRecord("1\r\nExit\r\nhttp://o/\r\nhttp://d/\r\n");
    EXPECT_EQ(old.destination, "http://d/");
    EXPECT_EQ(old.width, "");
    EXPECT_EQ(old.height, "");
}

TEST(LogFileFormat, SplittingFindsEveryRecordOrReportsDamage)
{
    const std::string first = EncodeLogRecord(1, "Exit", "http://o/", "http://d/1", 0, 0);
    const std::string second = EncodeLogRecord(2, "Exit", "http://o/", "http://d/2", 0, 0);
    const std::string head = "00000002\r\n00000002\r\n";
    // The count decides how much must be whole: bytes after the last counted record are ignored,
    // but a counted record that is cut, missing or misframed makes the log damaged. In the last
    // case a length of 2 takes "2\r" as the body, which does not end in a full line break.
    const struct {
        const char* name;
        std::string log;
        std::optional<size_t> records; // none: damaged
    } cases[] = {
        {"two records", head + first + second, 2},
        {"bytes after the last record", head + first + second + "00000003\r\nxyz", 2},
        {"no records", "00000002\r\n00000000\r\n", 0},
        {"version line only", "00000002\r\n", 0},
        {"second record cut", head + first + second.substr(0, second.size() - 1), std::nullopt},
        {"second record missing", head + first, std::nullopt},
        {"length line of 7 digits", head + first + second.substr(1), std::nullopt},
        {"body without its line end", head + first + "00000003\r\nabc", std::nullopt},
        {"length too short for the body", head + first + "00000002\r\n" + second.substr(10), std::nullopt},
    };
    for (const auto& c : cases) {
        std::vector<std::string_view> bodies;
        const bool whole = SplitLogFile(c.log, bodies);
        EXPECT_EQ(whole, c.records.has_value()) << c.name;
        if (whole && c.records) {
            EXPECT_EQ(bodies.size(), *c.records) << c.name;
        }
    }
}

// The next record goes after the last whole record that the count counts: whatever an
// append that failed half-way left behind is overwritten.
TEST(LogFileFormat, AppendPointFollowsTheLastCountedWholeRecord)
{
    const std::string first = EncodeLogRecord(1, "Exit", "http://o/", "http://d/1", 0, 0);
    const std::string second = EncodeLogRecord(2, "Exit", "http://o/", "http://d/2", 0, 0);
    const std::string version = "00000002\r\n";
    // The offset is at least 20, even for an empty file, which leaves room for the head. Here a
    // record takes 62 bytes, so one usable record puts the next at 82. The count is an upper
    // bound: it falls to the whole records found, and whole records beyond it are not taken in.
    const struct {
        const char* name;
        std::string log;
        DWORD records;
        size_t offset;
    } cases[] = {
        {"empty file", "", 0, 20},
        {"version line only", version, 0, 20},
        {"no records", version + "00000000\r\n", 0, 20},
        {"two records", version + "00000002\r\n" + first + second, 2, 20 + first.size() + second.size()},
        {"half a record after them", version + "00000002\r\n" + first + second + first.substr(0, 30), 2,
         20 + first.size() + second.size()},
        {"a whole record after them", version + "00000001\r\n" + first + second, 1, 20 + first.size()},
        {"counted but cut short", version + "00000002\r\n" + first + second.substr(0, 25), 1, 20 + first.size()},
        {"counted but damaged", version + "00000002\r\n" + first + "0000x061\r\n" + second.substr(10), 1,
         20 + first.size()},
        {"count not a number", version + "xx\r\n" + first, 0, 20},
    };
    for (const auto& c : cases) {
        const LogAppendPoint point = FindLogAppendPoint(c.log);
        EXPECT_EQ(point.records, c.records) << c.name;
        EXPECT_EQ(point.offset, c.offset) << c.name;
    }
}

TEST(LogFileFormat, CompactionKeepsTheNewestAndConvertsOldLogs)
{
    // A maximum at or above the count returns the log byte for byte; a smaller one drops records
    // from the front and rewrites the count.
    const std::string log = "00000002\r\n00000003\r\n" + EncodeLogRecord(1, "Exit", "o", "d1", 1, 1) +
                            EncodeLogRecord(2, "Exit", "o", "d2", 2, 2) + EncodeLogRecord(3, "Exit", "o", "d3", 3, 3);
    EXPECT_EQ(CompactLog(log, 3), log);
    EXPECT_EQ(CompactLog(log, 500), log);
    EXPECT_EQ(CompactLog(log, 1), "00000002\r\n00000001\r\n" + EncodeLogRecord(3, "Exit", "o", "d3", 3, 3));
    EXPECT_EQ(CompactLog(log, 0), "00000002\r\n00000000\r\n");
    // With its last three bytes gone the third record is not whole, so there is no result at all,
    // not a log of the records before it.
    EXPECT_FALSE(CompactLog(log.substr(0, log.size() - 3), 1));

    // A log shorter than its version line converts to an empty current one.
    EXPECT_EQ(CompactLog("0000", 50), "00000002\r\n00000000\r\n");

    // A later version is kept as its line reads, even one that takes all ten bytes.
    const std::string later = "1000000000" + log.substr(kLogCountOffset);
    EXPECT_EQ(CompactLog(later, 3), later);
    EXPECT_EQ(CompactLog("00000003\r\n", 50), std::string("00000003\r\n00000000\r\n"));
}

} // namespace
