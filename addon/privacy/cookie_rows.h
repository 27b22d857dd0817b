// The cookie manager's rows as plain values: the columns, the sort key kept in
// CookieSort (column index + 1, negative for descending), the status of each cookie and
// its times as the list shows them.
#pragma once

#include "privacy/cookie_exceptions.h"
#include "privacy/cookie_record.h"

#include <windows.h>

#include <string>
#include <vector>

enum CookieColumn : int {
    kCookieColumnPath = 0,
    kCookieColumnName,
    kCookieColumnValue,
    kCookieColumnCreated,
    kCookieColumnExpires,
    kCookieColumnStatus,
    kCookieColumnCount,
};

// A stored key that names no column (another program wrote it, or an older copy) is
// taken as the first column ascending.
int ValidCookieSort(int stored) noexcept;
// The key after a click on the column's header: that column ascending, or the other way
// round when it is the sort column already.
int CookieSortAfterClick(int current, int column) noexcept;
// The column a key sorts by, and whether it sorts descending.
int CookieSortColumn(int key) noexcept;
bool CookieSortDescending(int key) noexcept;

// Sorts by the key: texts as the system orders them, times as times; rows that compare
// equal keep their order.
void SortCookies(std::vector<CookieRecord>& records, int key);

// The string of the "Delete?" column: the exception that keeps the cookie, else whether
// the exit cleanup takes it.
UINT CookieStatusString(CookieException exception, bool deletedAtExit) noexcept;

// A file time as the list shows it: local time, the date as the user's settings write it
// and the time to the minute. "" for a time that is no date.
std::string FormatCookieTime(const FILETIME& time);

// The text of a cell.
std::string CookieCell(const CookieRecord& record, int column);
