#include "privacy/cookie_rows.h"

#include "resources/resource.h"

#include <algorithm>
#include <cstdlib>

int ValidCookieSort(int stored) noexcept
{
    return stored != 0 && std::abs(stored) <= kCookieColumnCount ? stored : 1;
}

int CookieSortAfterClick(int current, int column) noexcept
{
    const int key = ValidCookieSort(current);
    return CookieSortColumn(key) == column ? -key : column + 1;
}

int CookieSortColumn(int key) noexcept
{
    return std::abs(ValidCookieSort(key)) - 1;
}

bool CookieSortDescending(int key) noexcept
{
    return ValidCookieSort(key) < 0;
}

namespace {

int CompareColumn(const CookieRecord& a, const CookieRecord& b, int column)
{
    switch (column) {
    case kCookieColumnPath: return ::lstrcmpA(a.path.c_str(), b.path.c_str());
    case kCookieColumnName: return ::lstrcmpA(a.name.c_str(), b.name.c_str());
    case kCookieColumnValue: return ::lstrcmpA(a.value.c_str(), b.value.c_str());
    case kCookieColumnCreated: return ::CompareFileTime(&a.created, &b.created);
    case kCookieColumnExpires: return ::CompareFileTime(&a.expires, &b.expires);
    default: return ::lstrcmpA(a.status.c_str(), b.status.c_str());
    }
}

} // namespace

void SortCookies(std::vector<CookieRecord>& records, int key)
{
    const int column = CookieSortColumn(key);
    const bool descending = CookieSortDescending(key);
    std::stable_sort(records.begin(), records.end(), [&](const CookieRecord& a, const CookieRecord& b) {
        const int order = CompareColumn(a, b, column);
        return descending ? order > 0 : order < 0;
    });
}

UINT CookieStatusString(CookieException exception, bool deletedAtExit) noexcept
{
    switch (exception) {
    case CookieException::Listed: return IDS_COOKIE_EXEMPT;
    case CookieException::BrowserAccepted: return IDS_COOKIE_BROWSER_ACCEPTS;
    case CookieException::Trusted: return IDS_COOKIE_TRUSTED;
    case CookieException::None: break;
    }
    return deletedAtExit ? IDS_COOKIE_EXIT_DELETE : IDS_COOKIE_MANUAL_DELETE;
}

std::string FormatCookieTime(const FILETIME& time)
{
    FILETIME local{};
    SYSTEMTIME parts{};
    if (!::FileTimeToLocalFileTime(&time, &local) || !::FileTimeToSystemTime(&local, &parts))
        return std::string();
    // The user's short date, as "%x" writes it; the runtime's own formatting is not used,
    // since the years a damaged file gives may be beyond what it accepts.
    char date[80] = {};
    if (!::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &parts, nullptr, date, sizeof date))
        return std::string();
    char clock[8] = {};
    wsprintfA(clock, " %02u:%02u", parts.wHour, parts.wMinute);
    return std::string(date) + clock;
}

std::string CookieCell(const CookieRecord& record, int column)
{
    switch (column) {
    case kCookieColumnPath: return record.path;
    case kCookieColumnName: return record.name;
    case kCookieColumnValue: return record.value;
    case kCookieColumnCreated: return FormatCookieTime(record.created);
    case kCookieColumnExpires: return FormatCookieTime(record.expires);
    default: return record.status;
    }
}
