/*
 * Turns log records into display rows and finds the row to select once the list has been refilled.
 * LogViewerRows reverses the records' order and formats each time, keeping the stored stamp beside
 * it, and SelectionAfterRefill compares such rows through SameRecord. Sizes stay text until
 * LogRowExtent reads them. Text that is no plain number gives no size, or is shown unchanged as
 * the time.
 */
#include "options/log_viewer_rows.h"

#include "foundation/dialog_url.h"

#include <cstdlib>
#include <ctime>

std::vector<LogViewerRow> LogViewerRows(const std::vector<CLogFileRecord>& records)
{
    std::vector<LogViewerRow> rows;
    rows.reserve(records.size());
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        LogViewerRow row;
        row.destination = record->destination;
        // Takes the row's own copy, so the stored record keeps its address when a dialog's display
        // name replaces it here.
        row.dialogKind = DialogUrlInfo(row.destination);
        row.origin = record->origin;
        row.type = record->category;
        row.time = LogTimeText(record->time);
        row.stamp = record->time;
        row.width = record->width;
        row.height = record->height;
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

// A decimal number of digits only, and no larger than limit.
std::optional<unsigned long long> DecimalNumber(const std::string& text, unsigned long long limit)
{
    // Nineteen digits reach at most 9999999999999999999, which fits in 64 bits, so the conversion
    // below cannot overflow.
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (value > limit)
        return std::nullopt;
    return value;
}

} // namespace

std::string LogTimeText(const std::string& stored)
{
    // Past the year 3000 the C library's local time gives up.
    const std::optional<unsigned long long> seconds = DecimalNumber(stored, 32535215999ULL);
    if (!seconds)
        return stored;
    const std::time_t when = static_cast<std::time_t>(*seconds);
    std::tm local{};
    if (localtime_s(&local, &when) != 0)
        return stored;
    char text[64] = {};
    if (std::strftime(text, sizeof text, "%H:%M %x", &local) == 0)
        return stored;
    return text;
}

std::optional<SIZE> LogRowExtent(const LogViewerRow& row)
{
    // The limit is the largest LONG, so the casts into SIZE lose nothing.
    const std::optional<unsigned long long> width = DecimalNumber(row.width, 0x7FFFFFFF);
    const std::optional<unsigned long long> height = DecimalNumber(row.height, 0x7FFFFFFF);
    if (!width || !height || *width == 0 || *height == 0)
        return std::nullopt;
    return SIZE{static_cast<LONG>(*width), static_cast<LONG>(*height)};
}

// The time text is left out because it is made from the stamp, which is finer than its minutes.
bool SameRecord(const LogViewerRow& a, const LogViewerRow& b)
{
    return a.stamp == b.stamp && a.destination == b.destination && a.origin == b.origin && a.type == b.type &&
           a.width == b.width && a.height == b.height && a.dialogKind == b.dialogKind;
}

int SelectionAfterRefill(const std::vector<LogViewerRow>& oldRows, int oldSelection,
                         const std::vector<LogViewerRow>& newRows)
{
    const int newCount = static_cast<int>(newRows.size());
    if (oldSelection < 0 || oldSelection >= static_cast<int>(oldRows.size()))
        return oldRows.empty() && newCount > 0 ? 0 : -1;
    // New records come in at the top, so the record can only have moved down.
    for (int row = oldSelection; row < newCount; ++row) {
        if (SameRecord(newRows[row], oldRows[oldSelection]))
            return row;
    }
    // Gone (the log was trimmed or cleared): the same place counted from the top.
    const int moved = oldSelection + (newCount - static_cast<int>(oldRows.size()));
    return moved >= 0 && moved < newCount ? moved : -1;
}
