#include "privacy/cache_cleanup.h"

#include "foundation/settings.h"
#include "foundation/trace.h"
#include "privacy/cache_entry_kind.h"
#include "privacy/cache_entry_walk.h"
#include "privacy/cookie_exceptions.h"
#include "privacy/cookie_file.h"

#include <wininet.h>

#include <string>

namespace {

// The site a cookie entry belongs to: from its file's first cookie, or, for a file that
// cannot be read, from the entry's own address ("Cookie:user@www.example.com/"), so that
// a file held open by another program still meets the exceptions.
std::string CookieSiteOf(const INTERNET_CACHE_ENTRY_INFOA& entry)
{
    if (entry.lpszLocalFileName) {
        if (const auto lines = ReadCookieFileLines(entry.lpszLocalFileName))
            if (const auto site = FirstCookieSite(*lines))
                return *site;
    }
    std::string site(entry.lpszSourceUrlName);
    const size_t at = site.find('@');
    site.erase(0, at == std::string::npos ? site.find(':') + 1 : at + 1);
    if (!site.empty() && site.back() == '/')
        site.pop_back();
    return site;
}

class CCacheCleaner {
public:
    CCacheCleaner(const CleanupRequest& request, CleanupCounters& counters)
        : m_request(request), m_counters(counters), m_exceptions(ReadSetting(setting::CookieExceptions))
    {
    }

    void Clean(const INTERNET_CACHE_ENTRY_INFOA& entry)
    {
        if (!entry.lpszSourceUrlName)
            return;
        const CacheEntryKind kind = ClassifyCacheEntry(entry.lpszSourceUrlName);
        if (!Wanted(kind, entry))
            return;
        if (!::DeleteUrlCacheEntryA(entry.lpszSourceUrlName)) {
            // Most often an entry another program holds open; the rest of the cache
            // goes all the same.
            ++m_counters.notDeleted;
            Trace("Cleanup: could not delete %s (error %lu)\r\n", entry.lpszSourceUrlName, ::GetLastError());
            return;
        }
        DWORD* counter = kind == CacheEntryKind::Cookie     ? &m_counters.cookies
                         : kind == CacheEntryKind::File     ? &m_counters.files
                         : kind == CacheEntryKind::SiteIcon ? &m_counters.siteIcons
                                                            : nullptr;
        if (counter) {
            ++*counter;
            m_counters.bytesFreed += entry.dwSizeLow;
        }
    }

private:
    bool Wanted(CacheEntryKind kind, const INTERNET_CACHE_ENTRY_INFOA& entry) const
    {
        switch (kind) {
        case CacheEntryKind::History: return m_request.clearHistory;
        case CacheEntryKind::File: return m_request.deleteFiles;
        case CacheEntryKind::SiteIcon: return m_request.deleteSiteIcons;
        case CacheEntryKind::Cookie:
            return m_request.deleteCookies &&
                   TestCookieException(CookieSiteOf(entry), m_exceptions, m_request.zones) ==
                       CookieException::None;
        case CacheEntryKind::Other: break;
        }
        return false;
    }

    const CleanupRequest& m_request;
    CleanupCounters& m_counters;
    const DWORD m_exceptions;
};

} // namespace

bool ClearCacheEntries(const CleanupRequest& request, CleanupCounters& counters)
{
    CCacheCleaner cleaner(request, counters);
    CCacheEntryWalk walk;
    while (const INTERNET_CACHE_ENTRY_INFOA* entry = walk.Next())
        cleaner.Clean(*entry);
    if (!walk.ReadToEnd())
        Trace("Cleanup: the cache walk ended with error %lu\r\n", walk.EndError());
    return walk.ReadToEnd();
}
