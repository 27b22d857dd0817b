#include "privacy/cache_entry_walk.h"

namespace {

// Room past the size the cache asks for: the entry's strings follow its fixed part, and a
// cache that grows between two calls must not write past the buffer.
constexpr DWORD kSlack = 10;
constexpr DWORD kSpare = 160;

} // namespace

CCacheEntryWalk::CCacheEntryWalk(const char* pattern) noexcept : m_pattern(pattern) {}

CCacheEntryWalk::~CCacheEntryWalk()
{
    if (m_find)
        ::FindCloseUrlCache(m_find);
}

const INTERNET_CACHE_ENTRY_INFOA* CCacheEntryWalk::Next() noexcept
{
    if (m_ended || !Ask()) {
        m_ended = true;
        return nullptr;
    }
    return reinterpret_cast<const INTERNET_CACHE_ENTRY_INFOA*>(m_buffer.data());
}

bool CCacheEntryWalk::Ask() noexcept
{
    for (;;) {
        DWORD size = m_buffer.empty() ? 0 : static_cast<DWORD>(m_buffer.size() - kSpare);
        auto* entry = m_buffer.empty() ? nullptr
                                       : reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(m_buffer.data());
        if (entry)
            entry->dwStructSize = sizeof(INTERNET_CACHE_ENTRY_INFOA);
        bool ok;
        if (!m_find) {
            m_find = ::FindFirstUrlCacheEntryA(m_pattern, entry, &size);
            ok = m_find != nullptr;
        } else {
            ok = ::FindNextUrlCacheEntryA(m_find, entry, &size) != FALSE;
        }
        if (ok)
            return true;
        const DWORD error = ::GetLastError();
        if (error != ERROR_INSUFFICIENT_BUFFER || size == 0 || size > 0x100000) {
            m_endError = error == ERROR_INSUFFICIENT_BUFFER ? ERROR_INVALID_DATA : error;
            return false;
        }
        try {
            m_buffer.assign(size + kSlack + kSpare, 0);
        } catch (...) {
            m_endError = ERROR_NOT_ENOUGH_MEMORY;
            return false;
        }
    }
}
