#include "options/view_source/cached_source.h"

#include "foundation/data_folder.h"
#include "foundation/no_case.h"
#include "foundation/utilities.h"

#include <windows.h>
#include <shlobj.h>
#include <wininet.h>

#include <vector>

namespace {

// No cache entry needs more room than this; a cache asking for more is not believed.
constexpr DWORD kMaxEntryBytes = 1024 * 1024;
// The cache files nothing under a longer address, and asking with a page's megabyte-long
// address would only cost time.
constexpr size_t kMaxCachedAddress = 64 * 1024;

// The entry's local file name; "" when the cache has no entry or cannot give one.
std::string LocalFileName(const std::string& address)
{
    std::vector<BYTE> buffer(4096);
    for (;;) {
        DWORD size = static_cast<DWORD>(buffer.size());
        auto* entry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
        if (::GetUrlCacheEntryInfoA(address.c_str(), entry, &size)) {
            const char* name = entry->lpszLocalFileName;
            const BYTE* begin = buffer.data();
            const BYTE* end = begin + buffer.size();
            // The name must lie in the buffer we handed out, and end there.
            if (!name || reinterpret_cast<const BYTE*>(name) < begin || reinterpret_cast<const BYTE*>(name) >= end)
                return std::string();
            const size_t room = static_cast<size_t>(end - reinterpret_cast<const BYTE*>(name));
            const size_t length = strnlen(name, room);
            return length < room ? std::string(name, length) : std::string();
        }
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || size <= buffer.size() || size > kMaxEntryBytes)
            return std::string();
        buffer.assign(size, 0);
    }
}

std::string FullPathOf(const std::string& path)
{
    char full[MAX_PATH] = {};
    const DWORD length = ::GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return length == 0 || length >= MAX_PATH ? std::string() : std::string(full, length);
}

} // namespace

bool IsPlainPathInside(const std::string& path, const std::string& plainPath, const std::string& folder)
{
    const bool complete = (path.size() > 3 && path[1] == ':' && path[2] == '\\') ||
                          (path.size() > 2 && path[0] == '\\' && path[1] == '\\');
    if (!complete || folder.empty() || !EqualsNoCase(path, plainPath))
        return false;
    const std::string prefix = folder.back() == '\\' ? folder : folder + "\\";
    return path.size() > prefix.size() && StartsWithNoCase(path, prefix);
}

std::optional<std::string> CachedFileOf(const std::string& address)
{
    if (address.empty() || address.size() > kMaxCachedAddress)
        return std::nullopt;
    const std::string file = LocalFileName(address);
    if (file.empty() || file.size() >= MAX_PATH)
        return std::nullopt;
    if (!IsPlainPathInside(file, FullPathOf(file), GetSpecialFolder(CSIDL_INTERNET_CACHE)) || !FileExists(file))
        return std::nullopt;
    return file;
}
