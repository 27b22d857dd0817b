// A walk over the browser's URL cache, one entry at a time. The cache tells the size an
// entry needs only by failing; the walk grows its buffer and asks again.
#pragma once

#include <windows.h>
#include <wininet.h>

#include <vector>

class CCacheEntryWalk {
public:
    // pattern nullptr walks every container. Wine finds cookies only under the exact,
    // case-sensitive prefix "Cookie:"; "Cookie:*.*" and "cookie:" find nothing.
    explicit CCacheEntryWalk(const char* pattern = nullptr) noexcept;
    ~CCacheEntryWalk();
    CCacheEntryWalk(const CCacheEntryWalk&) = delete;
    CCacheEntryWalk& operator=(const CCacheEntryWalk&) = delete;

    // The next entry (valid until the following call), or nullptr once the walk ended.
    const INTERNET_CACHE_ENTRY_INFOA* Next() noexcept;
    // Why the walk ended: ERROR_NO_MORE_ITEMS when it was read to its end (an empty
    // cache ends so at the first call), anything else when the cache failed.
    DWORD EndError() const noexcept { return m_endError; }
    bool ReadToEnd() const noexcept { return m_endError == ERROR_NO_MORE_ITEMS; }

private:
    bool Ask() noexcept;

    const char* const m_pattern;
    std::vector<BYTE> m_buffer;
    HANDLE m_find = nullptr;
    bool m_ended = false;
    DWORD m_endError = 0;
};
