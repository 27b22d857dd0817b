// The suppressed-popup log against the real file in the data folder.
#include "tracelog_test_support.h"

#include "child_roles.h"
#include "foundation/trace.h"
#include "popup/decision/log_file.h"
#include "popup/decision/log_file_format.h"
#include "popup/decision/popup_category.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using test::DataFile;
using test::ReadBytes;

// Drives one CLogFile through additions, reads, trims and clearing, and compares the real file's
// bytes with what the format helpers expect. Records are numbered through their destination, so a
// range of numbers states which ones survive and in what order. Limits come from the LogFileCount
// setting, which a test sets before the operation it should govern. Damaged, old or half-written
// logs are put in place as raw bytes, and child processes supply the failing append and the
// simultaneous writers.
std::string LogPath()
{
    return DataFile("WardenLog.txt");
}

// A record as the file holds it: its length line, then its body.
std::string Framed(const std::string& body)
{
    // Eight digits, the line break and the terminating zero take 11 bytes; even a ten-digit size
    // would fit in the 16.
    char length[16];
    std::snprintf(length, sizeof length, "%08u\r\n", static_cast<unsigned>(body.size()));
    return length + body;
}

// A version 1 body has four lines and lacks width and height. With a one-digit n it is 41 bytes
// long (6 + 11 + 12 + 12), which the conversion test relies on.
std::string OldBody(int n)
{
    return "100" + std::to_string(n) + "\r\nAutomatic\r\nhttp://o/" + std::to_string(n) + "\r\nhttp://d/" +
           std::to_string(n) + "\r\n";
}

std::string Destination(int n)
{
    return "http://ads.example/" + std::to_string(n);
}

class LogFileTest : public test::CleanTraceLogTest {
protected:
    // Everything but the destination is fixed, so n alone tells the records apart when they are
    // read back.
    void Add(int n) { m_log.AddEntry(kCategoryAutomatic, "http://origin.example/", Destination(n), 0, 0); }

    // The record count as the file's count line says it.
    static DWORD CountInFile() { return ParseLogNumber(ReadBytes(LogPath()).substr(kLogCountOffset)); }

    // A failed read marks the test as failed but does not stop it, so the caller still gets a list
    // to compare.
    std::vector<std::string> Destinations(size_t maximum)
    {
        std::vector<CLogFileRecord> records;
        EXPECT_TRUE(m_log.ReadEntries(maximum, records));
        std::vector<std::string> destinations;
        for (const CLogFileRecord& record : records)
            destinations.push_back(record.destination);
        return destinations;
    }

    // Both ends are included; a first above last gives an empty list.
    static std::vector<std::string> DestinationRange(int first, int last)
    {
        std::vector<std::string> destinations;
        for (int n = first; n <= last; ++n)
            destinations.push_back(Destination(n));
        return destinations;
    }

    CLogFile m_log;
};

TEST_F(LogFileTest, FirstAdditionWritesTheExactBytes)
{
    // The stored time cannot be known beforehand, so it is bracketed by the clock before and after
    // the addition.
    const long long before = std::time(nullptr);
    m_log.AddEntry(kCategoryAutomatic, "http://origin.example/page.html", "http://ads.example/pop.html", 640, 480);
    const long long after = std::time(nullptr);

    const std::string bytes = ReadBytes(LogPath());
    // The first body starts at byte 30, after the version, count and length lines of ten bytes.
    // The check must stop the test on a shorter file, since substr(30) would throw on fewer bytes
    // than that.
    ASSERT_GT(bytes.size(), 30u) << bytes;
    const std::string time = bytes.substr(30, bytes.find("\r\n", 30) - 30);
    EXPECT_GE(std::stoll(time), before);
    EXPECT_LE(std::stoll(time), after);
    const std::string body = time + "\r\nAutomatic\r\nhttp://origin.example/page.html\r\nhttp://ads.example/pop.html\r\n"
                                    "00000640\r\n00000480\r\n";
    // The 28 is six line breaks of two bytes plus the eight digits each of width and height.
    EXPECT_EQ(body.size(), time.size() + 9 + 31 + 27 + 28); // the stated length rule
    EXPECT_EQ(bytes, "00000002\r\n00000001\r\n" + Framed(body));
    EXPECT_EQ(CLogFile::LogFilePath(false), LogPath());
    EXPECT_EQ(CLogFile::LogFilePath(true), "WardenLog.txt");
}

struct LimitCase {
    std::optional<DWORD> logFileCount; // none: the default
    int additions;
    // The highest count seen after an addition returned; a higher one during an addition would not
    // show here.
    DWORD mostEverHeld;
    DWORD heldAtTheEnd;
};

class LogLimits : public LogFileTest, public testing::WithParamInterface<LimitCase> {};

// Small limits are not applied at once: with a limit of 5 the log grows to ten records, and the
// eleventh addition cuts it to the newest five. With a limit of 1 the eleventh leaves one record
// and the twelfth makes it two. With the default, the 51st addition drops the oldest of 50.
TEST_P(LogLimits, KeepTheNewestRecords)
{
    const LimitCase& c = GetParam();
    if (c.logFileCount)
        test::SetSettingDword(HKEY_CURRENT_USER, "LogFileCount", *c.logFileCount);
    DWORD most = 0;
    for (int n = 1; n <= c.additions; ++n) {
        Add(n);
        most = std::max(most, CountInFile());
    }
    EXPECT_EQ(most, c.mostEverHeld);
    EXPECT_EQ(CountInFile(), c.heldAtTheEnd);
    // For 11 additions with 5 held the range is 7 to 11. The 1000 is above every count here, so
    // the read itself hides no record.
    EXPECT_EQ(Destinations(1000), DestinationRange(c.additions - static_cast<int>(c.heldAtTheEnd) + 1, c.additions));
    EXPECT_FALSE(test::Exists(DataFile("awCompress.txt")));
}

INSTANTIATE_TEST_SUITE_P(Counts, LogLimits,
                         testing::Values(LimitCase{std::nullopt, 50, 50, 50}, LimitCase{std::nullopt, 51, 50, 50},
                                         LimitCase{5, 10, 10, 10}, LimitCase{5, 11, 10, 5},
                                         LimitCase{1, 12, 10, 2}));

TEST_F(LogFileTest, ToolbarsAreToldAfterTheMutexIsReleasedAndOnlyOfChanges)
{
    test::RecordingToolbar toolbar;
    // The list covers the notices since the toolbar was made, so the counts checked below are
    // running totals.
    auto codes = [&] {
        std::vector<LPARAM> codes;
        for (const test::ToolbarNotice& notice : toolbar.Notices()) {
            EXPECT_TRUE(notice.logMutexFree) << "told while the log mutex was still held";
            codes.push_back(notice.code);
        }
        return codes;
    };

    Add(1);
    Add(2);
    EXPECT_EQ(codes(), (std::vector<LPARAM>{6, 6}));

    m_log.TrimTo(2); // nothing to drop
    EXPECT_EQ(codes().size(), 2u);
    // Lowering the setting notifies nobody by itself; the trim that drops record 1 brings the
    // third notice.
    test::SetSettingDword(HKEY_CURRENT_USER, "LogFileCount", 1);
    m_log.TrimTo(1);
    EXPECT_EQ(codes().size(), 3u);
    EXPECT_EQ(Destinations(10), DestinationRange(2, 2));

    m_log.Clear();
    EXPECT_EQ(codes().size(), 4u);
    EXPECT_FALSE(test::Exists(LogPath()));

    // A limit of 0 turns the log off: the addition neither creates the file again nor sends a
    // notice.
    test::SetSettingDword(HKEY_CURRENT_USER, "LogFileCount", 0);
    Add(3);
    EXPECT_EQ(codes().size(), 4u);
    EXPECT_FALSE(test::Exists(LogPath()));
}

TEST_F(LogFileTest, ReadEntriesGivesTheNewestOldestFirst)
{
    // Fifty is the default limit, so no record has been dropped yet and the reads below differ
    // only in their maximum.
    for (int n = 1; n <= 50; ++n)
        Add(n);
    EXPECT_EQ(Destinations(10), DestinationRange(41, 50));
    EXPECT_EQ(Destinations(50), DestinationRange(1, 50));
    EXPECT_EQ(Destinations(500), DestinationRange(1, 50));
    // Asking for no records is a successful read with an empty result, not a failure.
    EXPECT_TRUE(Destinations(0).empty());

    std::vector<CLogFileRecord> records;
    ASSERT_TRUE(m_log.ReadEntries(1, records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].category, "Automatic");
    EXPECT_EQ(records[0].origin, "http://origin.example/");
    EXPECT_EQ(records[0].width, "00000000");
    EXPECT_EQ(records[0].height, "00000000");
}

struct ConversionCase {
    DWORD logFileCount;
    // The lowest number among the three old records that survives; with a limit of 2 record 1 is
    // dropped, so this is 2.
    int firstKept;
};

class LogConversion : public LogFileTest, public testing::WithParamInterface<ConversionCase> {};

// Reading is enough to convert: ReadEntries rewrites the version 1 file in the current format,
// applies the limit and returns the converted records.
TEST_P(LogConversion, OldLogGainsWidthAndHeightAtItsFirstOpening)
{
    test::SetSettingDword(HKEY_CURRENT_USER, "LogFileCount", GetParam().logFileCount);
    test::WriteBytes(LogPath(),
                     "00000001\r\n00000003\r\n" + Framed(OldBody(1)) + Framed(OldBody(2)) + Framed(OldBody(3)));
    ASSERT_EQ(Framed(OldBody(1)).substr(0, 10), "00000041\r\n");

    std::vector<CLogFileRecord> records;
    ASSERT_TRUE(m_log.ReadEntries(10, records));

    // Records firstKept to 3 remain, which is 4 - firstKept: three for the limit of 50, two for
    // the limit of 2. One digit after seven zeros keeps the count line at eight.
    std::string expected = "00000002\r\n0000000" + std::to_string(4 - GetParam().firstKept) + "\r\n";
    for (int n = GetParam().firstKept; n <= 3; ++n)
        expected += Framed(OldBody(n) + "00000000\r\n00000000\r\n");
    EXPECT_EQ(ReadBytes(LogPath()), expected);
    EXPECT_EQ(expected.substr(20, 10), "00000061\r\n"); // each length raised by 20
    ASSERT_EQ(records.size(), static_cast<size_t>(4 - GetParam().firstKept));
    EXPECT_EQ(records.back().time, "1003");
    EXPECT_EQ(records.back().destination, "http://d/3");
    EXPECT_EQ(records.back().width, "00000000");
    EXPECT_FALSE(test::Exists(DataFile("awCompress.txt")));

    Add(4);
    // One more than after the conversion. With a limit of 2 this gives three records, because an
    // addition does not cut a log this small.
    EXPECT_EQ(CountInFile(), static_cast<DWORD>(5 - GetParam().firstKept));
    EXPECT_EQ(Destinations(10).back(), Destination(4));
}

INSTANTIATE_TEST_SUITE_P(Limits, LogConversion, testing::Values(ConversionCase{50, 1}, ConversionCase{2, 2}));

struct DamageCase {
    const char* name;
    std::string bytes;
};

// Three whole records in the current format: an old body of 41 bytes plus two size lines makes 61,
// or 71 with the length line. The log is thus 20 + 213 = 233 bytes long.
std::string GoodLog()
{
    return "00000002\r\n00000003\r\n" + Framed(OldBody(1) + "00000000\r\n00000000\r\n") +
           Framed(OldBody(2) + "00000000\r\n00000000\r\n") + Framed(OldBody(3) + "00000000\r\n00000000\r\n");
}

TEST_F(LogFileTest, DamagedLogReadsAsNothingAndIsDroppedByTheNextCompaction)
{
    const std::string good = GoodLog();
    // Where the third record's length line starts, 233 - 71 = 162. The cases cut or spoil the log
    // from there.
    const size_t lastRecord = good.size() - Framed(OldBody(3) + "00000000\r\n00000000\r\n").size();
    const DamageCase cases[] = {
        {"cut in the last body", good.substr(0, good.size() - 15)},
        {"cut in the last length line", good.substr(0, lastRecord + 4)},
        {"last line end lost", good.substr(0, good.size() - 1)},
        {"length line not a number", good.substr(0, lastRecord) + "0000x061\r\n" + good.substr(lastRecord + 10)},
        {"count beyond the records", "00000002\r\n00000004\r\n" + good.substr(20)},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous pass left the limit at 1, so it is raised again before the damaged bytes
        // are read.
        test::SetSettingDword(HKEY_CURRENT_USER, "LogFileCount", 50);
        test::WriteBytes(LogPath(), c.bytes);

        std::vector<CLogFileRecord> records;
        records.resize(2); // whatever the caller held is gone too
        EXPECT_FALSE(m_log.ReadEntries(10, records));
        EXPECT_TRUE(records.empty());
        EXPECT_EQ(ReadBytes(LogPath()), c.bytes); // left for the compaction

        // Trimming needs whole records to choose from. With none to be had from a damaged log, the
        // file is removed, and the next addition starts a new one with a count of 1.
        test::SetSettingDword(HKEY_CURRENT_USER, "LogFileCount", 1);
        m_log.TrimTo(1);
        EXPECT_FALSE(test::Exists(LogPath()));
        EXPECT_FALSE(test::Exists(DataFile("awCompress.txt")));

        Add(9);
        EXPECT_EQ(CountInFile(), 1u);
        EXPECT_EQ(Destinations(10), DestinationRange(9, 9));
        ::DeleteFileA(LogPath().c_str());
    }
}

// Unlike a damaged current log, a damaged old one reads as a success with no records. The
// conversion leaves the version line alone in the file, which counts as an empty log, and the next
// addition builds on it.
TEST_F(LogFileTest, DamagedOldLogIsDroppedAtConversion)
{
    test::WriteBytes(LogPath(), "00000001\r\n00000002\r\n" + Framed(OldBody(1)) + Framed(OldBody(2)).substr(0, 20));
    std::vector<CLogFileRecord> records;
    EXPECT_TRUE(m_log.ReadEntries(10, records));
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(ReadBytes(LogPath()), "00000002\r\n");
    Add(1);
    EXPECT_EQ(Destinations(10), DestinationRange(1, 1));
}

TEST_F(LogFileTest, LineBreaksInAddressesCannotSplitARecord)
{
    m_log.AddEntry(kCategoryExit, "http://a.example/x\r\ny", "http://b.example/\n\rz\n", 0, 0);
    // A second record shows that the framing still holds after the one with escaped line breaks.
    Add(2);
    std::vector<CLogFileRecord> records;
    ASSERT_TRUE(m_log.ReadEntries(10, records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].category, "Exit");
    EXPECT_EQ(records[0].origin, "http://a.example/x%0D%0Ay");
    EXPECT_EQ(records[0].destination, "http://b.example/%0A%0Dz%0A");
    EXPECT_EQ(records[0].width, "00000000");
    EXPECT_EQ(records[1].destination, Destination(2));
}

// Another browser's append runs out of room half-way through its record: the record is
// not counted and its remains are cut off again, so the log stays as it was. (Had the
// limit not held, the record would be there.)
TEST_F(LogFileTest, AnAppendThatFailsHalfWayLeavesTheLogAsItWas)
{
    if (!RunsUnderWine())
        GTEST_SKIP() << "the file-size limit is asked of the Linux kernel under Wine";
    test::SetSettingDword(HKEY_CURRENT_USER, "LogFileCount", 50);
    Add(1);
    Add(2);
    const std::string before = ReadBytes(LogPath());
    const std::string longDestination = "http://ads.example/" + std::string(3000, 'x');
    // The file may grow by 1000 bytes, but the destination alone is over 3000, so the write starts
    // and then hits the limit inside the record.
    const size_t limit = before.size() + 1000;
    EXPECT_EQ(test::RunChild("--child append-limited " + std::to_string(limit) + " " + longDestination), 0u);
    EXPECT_EQ(ReadBytes(LogPath()), before);
    EXPECT_EQ(Destinations(10), DestinationRange(1, 2));

    // The next record must land right behind record 2 and be counted as the third.
    Add(3);
    EXPECT_EQ(CountInFile(), 3u);
    EXPECT_EQ(Destinations(10), DestinationRange(1, 3));
}

// Bytes after the last counted record (left by an append that failed and could not clean
// up, or by an older copy that counted first) are cut before the next record goes on.
TEST_F(LogFileTest, RemainsAfterTheCountedRecordsAreCutBeforeAppending)
{
    test::SetSettingDword(HKEY_CURRENT_USER, "LogFileCount", 50);
    Add(1);
    Add(2);
    const std::string before = ReadBytes(LogPath());
    // The ten-byte length line and 15 bytes of the body, so the length promises more than is
    // there.
    const std::string remains =
        EncodeLogRecord(9, "Automatic", "http://origin.example/", Destination(9), 0, 0).substr(0, 25);
    // Longer than the record that follows: written over, it would still leave a tail.
    const std::string longRemains =
        EncodeLogRecord(9, "Automatic", "http://origin.example/", Destination(9) + std::string(3000, 'x'), 0, 0)
            .substr(0, 2000);
    // In the second case the count already says 3 though the third record is only begun. It has to
    // fall back to 2 before the addition, or the count would end at 4.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"half a record", before + remains},
        {"counted first, written half", "00000002\r\n00000003\r\n" + before.substr(20) + remains},
        {"half a record longer than the next", before + longRemains},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteBytes(LogPath(), c.bytes);
        Add(3);
        EXPECT_EQ(CountInFile(), 3u);
        EXPECT_EQ(Destinations(10), DestinationRange(1, 3));
        const std::string log = ReadBytes(LogPath());
        EXPECT_EQ(log.substr(20, before.size() - 20), before.substr(20));
        std::vector<std::string_view> bodies;
        ASSERT_TRUE(SplitLogFile(log, bodies));
        // SplitLogFile accepts bytes after the last counted record, so only the file size shows
        // that the remains were cut. The head keeps its length, so the log grows by exactly one
        // length line and one body.
        EXPECT_EQ(log.size(), before.size() + kLogNumberLine + bodies[2].size()) << "the remains are gone";
    }
}

TEST_F(LogFileTest, AHungHolderOfTheMutexDelaysWritersButDoesNotHangThem)
{
    test::SetSettingDword(HKEY_CURRENT_USER, "Logging", 1);
    Add(1);
    {
        // Released after a minute at the latest: writers that waited for it without limit
        // would then go on and change the files, which the checks below catch.
        test::MutexHolder holder(60000);
        Trace("written without the lock\r\n"); // gives up the wait and writes anyway
        Add(2);                                  // gives up the wait and the record
    }
    // The two writers treat the timeout differently: the trace line is written without the lock,
    // while the log record is dropped and the file keeps record 1 alone.
    EXPECT_EQ(ReadBytes(DataFile("awtrace.txt")), "written without the lock\r\n");
    EXPECT_EQ(Destinations(10), DestinationRange(1, 1));
}

// Two browser processes add to the log and write the trace at the same moment: the files
// keep every record and every line, whole.
TEST_F(LogFileTest, TwoProcessesAppendingAtOnceLoseNothing)
{
    constexpr int kRecords = 150; // each, 300 in all: within LogFileCount, so none is dropped
    constexpr int kLines = 1000;  // each; writes that collide are rare, so many of them
    test::SetSettingDword(HKEY_CURRENT_USER, "LogFileCount", 500);
    test::SetSettingDword(HKEY_CURRENT_USER, "Logging", 2);
    // Both wait at the start line until both are there: a process starts slowly under Wine,
    // and one that ran alone would prove nothing.
    const std::string names = " TraceLogTestsGo TraceLogTestsReady";
    // A manual-reset event, so one SetEvent lets both children go. Both named objects are made
    // before the children start, because the children are told to use them by name.
    const winlib::KernelHandle go(::CreateEventA(nullptr, TRUE, FALSE, "TraceLogTestsGo"));
    const winlib::KernelHandle ready(::CreateSemaphoreA(nullptr, 0, 2, "TraceLogTestsReady"));
    ASSERT_TRUE(go && ready);
    const std::string counts = " " + std::to_string(kRecords) + " " + std::to_string(kLines);
    test::ChildProcess first("--child append A" + counts + names);
    test::ChildProcess second("--child append B" + counts + names);
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(second.Started());
    // Each child releases the semaphore once, so two successful waits mean both have arrived.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(::WaitForSingleObject(ready.get(), 60000), WAIT_OBJECT_0);
    ::SetEvent(go.get());
    ASSERT_EQ(first.Wait(120000), 0u);
    ASSERT_EQ(second.Wait(120000), 0u);

    // The log: every record whole and none lost, each process's in its own order.
    const std::string log = ReadBytes(LogPath());
    std::vector<std::string_view> bodies;
    ASSERT_TRUE(SplitLogFile(log, bodies));
    ASSERT_EQ(bodies.size(), 2u * kRecords);
    // SplitLogFile does not report bytes after the counted records, so the lengths are added up
    // from the end of the head and compared with the file size.
    size_t framed = kLogRecordsOffset;
    for (const std::string_view body : bodies)
        framed += kLogNumberLine + body.size();
    EXPECT_EQ(framed, log.size()); // no stray bytes between or after the records
    // The next index expected from each child. The two may interleave in any way, but the records
    // of one must come as 0, 1, 2 and so on, which shows a lost, doubled or swapped record.
    std::map<std::string, int> nextOf{{"A", 0}, {"B", 0}};
    for (const std::string_view body : bodies) {
        const CLogFileRecord record = DecodeLogRecord(body);
        // The children's origin ends in their tag, and the tags here are one character long.
        const std::string tag = record.origin.substr(record.origin.size() - 1);
        ASSERT_EQ(nextOf.count(tag), 1u) << record.origin;
        EXPECT_EQ(record.destination, ChildDestination(tag, nextOf[tag]++));
    }
    EXPECT_EQ(nextOf["A"], kRecords);
    EXPECT_EQ(nextOf["B"], kRecords);

    // The trace: per process its started line, its lines in order, its stopped line (written
    // when the process ended), nothing else and nothing torn.
    const std::string trace = ReadBytes(DataFile("awtrace.txt"));
    std::map<std::string, std::vector<std::string>> expected;
    const std::pair<std::string, const test::ChildProcess*> children[] = {{"A", &first}, {"B", &second}};
    for (const auto& [tag, child] : children) {
        const std::string id = test::HexProcessId(child->Id());
        // Each process should have 1002 lines: started, the 1000 numbered ones and stopped.
        std::vector<std::string>& lines = expected[id];
        lines.push_back("Process " + id + " Logging started\r\n");
        for (int n = 0; n < kLines; ++n)
            lines.push_back(ChildTraceLine(tag, child->Id(), n));
        lines.push_back("Process " + id + " Logging stopped\r\n");
    }
    std::map<std::string, size_t> nextLine;
    size_t offset = 0, lines = 0;
    while (offset < trace.size()) {
        const size_t end = trace.find("\r\n", offset);
        ASSERT_NE(end, std::string::npos) << "unended last line";
        // The line break stays on the line, since the expected lines end with theirs too.
        const std::string line = trace.substr(offset, end + 2 - offset);
        offset = end + 2;
        ++lines;
        bool matched = false;
        for (auto& [id, wanted] : expected) {
            size_t& next = nextLine[id];
            // A line is accepted only as the next one due from either process. A torn, repeated or
            // early line fits neither, and the test stops there.
            if (next < wanted.size() && wanted[next] == line) {
                ++next;
                matched = true;
                break;
            }
        }
        ASSERT_TRUE(matched) << "line " << lines << " out of place or torn: " << line;
    }
    // The loop above checks the lines that are present; lines missing from the end show only here,
    // as a position short of the full list.
    for (const auto& [id, wanted] : expected)
        EXPECT_EQ(nextLine[id], wanted.size()) << id;
}

} // namespace
