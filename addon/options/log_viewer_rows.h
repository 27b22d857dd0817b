// The activity log's rows as the list shows them, made from the log's records, and where
// the selection goes when the list is filled again.
#pragma once

#include "popup/decision/log_file_record.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

struct LogViewerRow {
    std::string destination; // a closed dialog's display name instead of its pseudo-address
    std::string origin;
    std::string type;
    std::string time;   // local time, "%H:%M %x"
    std::string stamp;  // the time as stored: tells apart records of one minute
    std::string width;  // as stored
    std::string height; // as stored
    int dialogKind = 0; // 0 for an ordinary popup
};

// One row per record, newest first (the records come oldest first).
std::vector<LogViewerRow> LogViewerRows(const std::vector<CLogFileRecord>& records);

// A record's time, seconds since 1970 in decimal, as local "%H:%M %x"; the text as stored
// when it is no such number.
std::string LogTimeText(const std::string& stored);

// The page size of a row, nullopt when either side is 0 or unreadable.
std::optional<SIZE> LogRowExtent(const LogViewerRow& row);

bool SameRecord(const LogViewerRow& a, const LogViewerRow& b);

// The row to select after a refill: the record that was selected, found again at or below
// its old place (new records come in at the top, and a full log drops its oldest at the
// bottom, so the count alone does not tell how far it moved); when it is gone, the old
// place moved by the change of count. With nothing selected before: the first row when
// the list was empty and is not now, else none (-1).
int SelectionAfterRefill(const std::vector<LogViewerRow>& oldRows, int oldSelection,
                         const std::vector<LogViewerRow>& newRows);
