// The log's records as the activity log window's rows, and where its selection goes when
// the log changes under it.
#include "options/log_viewer_rows.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

CLogFileRecord Record(const char* time, const char* destination, const char* width = "00000000",
                      const char* height = "00000000")
{
    return {time, "Automatic", "http://origin.example/", destination, width, height};
}

TEST(LogViewerRows, NewestFirstWithDialogsByTheirDisplayName)
{
    const std::vector<LogViewerRow> rows = LogViewerRows({
        Record("1000", "http://ads.example/old"),
        Record("2000", "lumavale-dialog:alert"),
        Record("3000", "LUMAVALE-DIALOG:no such dialog"),
        Record("4000", "http://ads.example/new"),
    });
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].destination, "http://ads.example/new");
    EXPECT_EQ(rows[0].dialogKind, 0);
    EXPECT_EQ(rows[1].dialogKind, 0) << "an unknown dialog name is shown as logged: " << rows[1].destination;
    EXPECT_EQ(rows[2].destination, "Script alert");
    EXPECT_NE(rows[2].dialogKind, 0);
    EXPECT_EQ(rows[3].destination, "http://ads.example/old");
    EXPECT_EQ(rows[3].origin, "http://origin.example/");
    EXPECT_EQ(rows[3].type, "Automatic");
}

TEST(LogViewerRows, TimeIsLocalHoursMinutesAndDate)
{
    const std::time_t when = 1700000000;
    std::tm local{};
    localtime_s(&local, &when);
    char expected[64];
    std::strftime(expected, sizeof expected, "%H:%M %x", &local);
    EXPECT_EQ(LogTimeText("1700000000"), expected);
    // What is not a time is shown as stored, rather than as a made-up date.
    for (const char* stored : {"", "12ab", "-5", "99999999999999999999", "40000000000"})
        EXPECT_EQ(LogTimeText(stored), stored) << stored;
}

TEST(LogViewerRows, PageSizeOnlyWhenBothSidesAreKnown)
{
    struct Case {
        const char* width;
        const char* height;
        bool sized;
    };
    const Case cases[] = {
        {"00000400", "00000300", true}, {"00000000", "00000300", false}, {"00000400", "00000000", false},
        {"", "00000300", false},        {"4x", "00000300", false},       {"99999999999", "1", false},
    };
    for (const Case& c : cases) {
        LogViewerRow row;
        row.width = c.width;
        row.height = c.height;
        const std::optional<SIZE> extent = LogRowExtent(row);
        EXPECT_EQ(extent.has_value(), c.sized) << c.width << " x " << c.height;
        if (extent && c.sized) {
            EXPECT_EQ(extent->cx, 400);
            EXPECT_EQ(extent->cy, 300);
        }
    }
}

std::vector<LogViewerRow> Rows(std::initializer_list<const char*> times)
{
    std::vector<CLogFileRecord> records;
    for (const char* time : times)
        records.push_back(Record(time, "http://ads.example/"));
    return LogViewerRows(records); // newest first: the last time given is row 0
}

TEST(LogViewerRows, SelectionFollowsTheSelectedRecord)
{
    const std::vector<LogViewerRow> before = Rows({"1", "2", "3"}); // rows 3, 2, 1
    // A new record on top: the selected record "2" moved from row 1 to row 2.
    EXPECT_EQ(SelectionAfterRefill(before, 1, Rows({"1", "2", "3", "4"})), 2);
    // A full log drops its oldest as the new one comes: same count, still one row down.
    EXPECT_EQ(SelectionAfterRefill(before, 1, Rows({"2", "3", "4"})), 2);
    // The selected record itself dropped out: the old place.
    EXPECT_EQ(SelectionAfterRefill(before, 2, Rows({"2", "3", "4"})), 2);
    // Cleared: nothing to select.
    EXPECT_EQ(SelectionAfterRefill(before, 1, {}), -1);
    // Nothing selected: the first row only when the list was empty before.
    EXPECT_EQ(SelectionAfterRefill({}, -1, Rows({"1"})), 0);
    EXPECT_EQ(SelectionAfterRefill(before, -1, Rows({"1", "2", "3", "4"})), -1);
}

} // namespace
