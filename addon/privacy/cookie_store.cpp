#include "privacy/cookie_store.h"

#include "foundation/file_replace.h"
#include "foundation/no_case.h"
#include "foundation/trace.h"
#include "privacy/cache_entry_walk.h"
#include "privacy/cookie_file.h"
#include "winlib/handles.h"

#include <optional>

namespace {

// Wine's cache finds cookies only under this exact prefix; the lowered test below keeps
// any other container out all the same.
constexpr char kCookiePattern[] = "Cookie:";

bool IsCookieEntry(const INTERNET_CACHE_ENTRY_INFOA& entry)
{
    return entry.lpszSourceUrlName && StartsWithNoCase(entry.lpszSourceUrlName, "cookie:");
}

// The lines of an entry's file; nullopt when it has none that can be read.
std::optional<std::vector<std::string>> EntryLines(const INTERNET_CACHE_ENTRY_INFOA& entry)
{
    if (!entry.lpszLocalFileName)
        return std::nullopt;
    return ReadCookieFileLines(entry.lpszLocalFileName);
}

// A fresh file beside the old one, moved over it once written whole: a rewrite that fails
// half-way never leaves a file of half the cookies.
bool RewriteCookieFile(const std::string& path, const std::vector<std::string>& lines)
{
    std::string content;
    for (const std::string& line : lines)
        content.append(line).push_back('\n');
    const std::string fresh = path + ".new";
    {
        const winlib::FileHandle file(::CreateFileA(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        if (!file || !::WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr) ||
            written != content.size()) {
            ::DeleteFileA(fresh.c_str());
            return false;
        }
    }
    if (MoveFileReplacing(fresh, path))
        return true;
    ::DeleteFileA(fresh.c_str());
    return false;
}

// Takes the cookie out of its file, or the file out of the cache when it is the file's
// only cookie or the rewrite fails; true when the cookie went.
bool DeleteFromEntry(const INTERNET_CACHE_ENTRY_INFOA& entry, const CookieRecord& record)
{
    const std::optional<std::vector<std::string>> lines = EntryLines(entry);
    if (!lines)
        return false;
    if (RemovesWholeFile(*lines, record.name))
        return ::DeleteUrlCacheEntryA(entry.lpszSourceUrlName) != FALSE;
    const std::optional<std::vector<std::string>> rest = LinesWithoutCookie(*lines, record.name);
    if (!rest)
        return false;
    if (RewriteCookieFile(entry.lpszLocalFileName, *rest))
        return true;
    Trace("Cookies: could not rewrite %s (error %lu); its whole file goes\r\n", entry.lpszLocalFileName,
          ::GetLastError());
    return ::DeleteUrlCacheEntryA(entry.lpszSourceUrlName) != FALSE;
}

bool DeleteOne(const CookieRecord& record)
{
    CCacheEntryWalk walk(kCookiePattern);
    while (const INTERNET_CACHE_ENTRY_INFOA* entry = walk.Next()) {
        if (IsCookieEntry(*entry) && EqualsNoCase(entry->lpszSourceUrlName, record.sourceAddress))
            return DeleteFromEntry(*entry, record);
    }
    return false;
}

} // namespace

bool EnumerateCookies(std::vector<CookieRecord>& records)
{
    CCacheEntryWalk walk(kCookiePattern);
    while (const INTERNET_CACHE_ENTRY_INFOA* entry = walk.Next()) {
        if (!IsCookieEntry(*entry))
            continue;
        if (const auto lines = EntryLines(*entry)) {
            std::vector<CookieRecord> file = ParseCookieRecords(*lines, entry->lpszSourceUrlName);
            records.insert(records.end(), std::make_move_iterator(file.begin()), std::make_move_iterator(file.end()));
        }
    }
    if (!walk.ReadToEnd())
        Trace("Cookies: the cache walk ended with error %lu\r\n", walk.EndError());
    return walk.ReadToEnd();
}

std::vector<std::string> CurrentCookieSites()
{
    std::vector<std::string> sites;
    CCacheEntryWalk walk(kCookiePattern);
    while (const INTERNET_CACHE_ENTRY_INFOA* entry = walk.Next()) {
        if (!IsCookieEntry(*entry))
            continue;
        if (const auto lines = EntryLines(*entry))
            if (const auto site = FirstCookieSite(*lines))
                sites.push_back(*site);
    }
    return sites;
}

// Passes until every cookie went or a pass took none: a file rewritten for one cookie is
// found again, with its new lines, for the next.
int DeleteCookies(const std::vector<CookieRecord>& records)
{
    std::vector<const CookieRecord*> left;
    for (const CookieRecord& record : records)
        left.push_back(&record);
    int deleted = 0;
    for (;;) {
        std::vector<const CookieRecord*> stay;
        for (const CookieRecord* record : left) {
            if (DeleteOne(*record))
                ++deleted;
            else
                stay.push_back(record);
        }
        if (stay.empty() || stay.size() == left.size())
            return deleted;
        left = std::move(stay);
    }
}
