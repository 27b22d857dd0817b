/*
 * Plants known browsing traces in the user's WinINet cache, registry and Recent folder, reports
 * what is left of them, and wipes them between tests. Seeding goes through the system's own calls
 * and checks them with gtest ASSERT macros, which leave only the function they stand in, so the
 * calling test runs on after a failed seed. Cookies take a detour: SeedCookie starts a child
 * process for the set-cookie role and looks only at its exit code. The look-ups query the system
 * afresh on each call. EmptyBrowsingTraces deletes the recent documents by the names
 * SeedRecentDocuments gives them, so the two must change together.
 */
#include "cache_seed.h"
#include "history_standin.h"

#include "privacy/cache_entry_walk.h"
#include "support/child_process.h"
#include "winlib/handles.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>
#include <wininet.h>

namespace test {

namespace {

constexpr char kTypedAddressesKey[] = "Software\\Microsoft\\Internet Explorer\\TypedURLs";

std::string UserName()
{
    char name[256] = {};
    DWORD length = sizeof(name);
    return ::GetUserNameA(name, &length) ? std::string(name) : std::string("user");
}

// An empty string means the shell gave no path; SeedRecentDocuments fails on it, while
// RecentDocumentCount turns it into -1.
std::string RecentFolder()
{
    char path[MAX_PATH] = {};
    return SUCCEEDED(::SHGetFolderPathA(nullptr, CSIDL_RECENT, nullptr, 0, path)) ? std::string(path)
                                                                                  : std::string();
}

// CREATE_ALWAYS truncates a file that is already there, so the size is exactly the given number of
// bytes even after an interrupted run.
void WriteFileBytes(const std::string& path, size_t bytes)
{
    const winlib::FileHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file) << path;
    const std::string content(bytes, 'x');
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr));
}

// Counts recursively, folders included: the seeded letter.txt.lnk, the folder older and its
// notes.txt.lnk make 3.
int CountFiles(const std::string& folder)
{
    WIN32_FIND_DATAA found{};
    const winlib::FindHandle search(::FindFirstFileA((folder + "\\*").c_str(), &found));
    if (!search)
        return 0;
    int count = 0;
    // FindFirstFileA has already filled in the first entry, so the body must run before
    // FindNextFileA is asked for another.
    do {
        const std::string name = found.cFileName;
        // Following "." would enter the same folder again without end, and ".." would climb out of
        // it.
        if (name == "." || name == "..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            count += CountFiles(folder + "\\" + name) + 1; // the folder counts as left behind too
        else
            ++count;
    } while (::FindNextFileA(search.get(), &found));
    return count;
}

} // namespace

// The order matters: the cache first hands out a local file name, the content is written there,
// and only the commit makes the address findable.
void SeedCachedFile(const std::string& address, size_t bytes)
{
    char local[MAX_PATH] = {};
    ASSERT_TRUE(::CreateUrlCacheEntryA(address.c_str(), 0, "htm", local, 0)) << ::GetLastError();
    WriteFileBytes(local, bytes);
    const FILETIME never{};
    ASSERT_TRUE(::CommitUrlCacheEntryA(address.c_str(), local, never, never, NORMAL_CACHE_ENTRY, nullptr, 0,
                                       nullptr, nullptr))
        << address << " error " << ::GetLastError();
}

std::string VisitEntryName(const std::string& address)
{
    return "Visited: " + UserName() + "@" + address;
}

// A visit has no local file, so the commit alone makes the entry.
void SeedVisit(const std::string& address)
{
    const FILETIME never{};
    ASSERT_TRUE(::CommitUrlCacheEntryA(VisitEntryName(address).c_str(), nullptr, never, never,
                                       URLHISTORY_CACHE_ENTRY, nullptr, 0, nullptr, nullptr))
        << ::GetLastError();
}

// The arguments are joined by spaces without quotes, so neither the address nor the name and value
// should contain one.
void SeedCookie(const std::string& address, const std::string& nameValue, int expiryYear)
{
    ASSERT_EQ(0u, RunChild("--child set-cookie " + address + " " + nameValue + " " + std::to_string(expiryYear)))
        << address;
}

// Returns 0 when the cookie is set, 3 when the cookie call fails and 4 when the date cannot be
// built.
int RunSetCookieRole(const std::string& address, const std::string& nameValue, int expiryYear)
{
    // Wine reads the expiry only in the full form, with the day of the week.
    SYSTEMTIME newYear{static_cast<WORD>(expiryYear), 1, 0, 1, 0, 0, 0, 0};
    // The round trip through FILETIME fills in the day of the week, which the first conversion
    // ignores: 2100 gives Friday instead of the 0 (Sunday) set above.
    FILETIME time{};
    char expires[INTERNET_RFC1123_BUFSIZE + 1] = {};
    if (!::SystemTimeToFileTime(&newYear, &time) || !::FileTimeToSystemTime(&time, &newYear) ||
        !::InternetTimeFromSystemTimeA(&newYear, INTERNET_RFC1123_FORMAT, expires, sizeof expires))
        return 4;
    // The expiry makes the cookie persistent; without one it would last only for the session and
    // leave nothing in the cache to find.
    const std::string cookie = nameValue + "; expires=" + expires;
    return ::InternetSetCookieA(address.c_str(), nullptr, cookie.c_str()) ? 0 : 3;
}

void SeedTypedAddresses(const std::vector<std::string>& addresses)
{
    winlib::RegKey key;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kTypedAddressesKey, 0, nullptr, 0,
                                               KEY_SET_VALUE, nullptr, key.put(), nullptr));
    // Values are numbered from url1, and the stored size includes the closing null that REG_SZ
    // data needs. Values from an earlier, longer list would stay, so the key should be emptied
    // first.
    for (size_t i = 0; i < addresses.size(); ++i) {
        const std::string name = "url" + std::to_string(i + 1);
        ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ,
                                                  reinterpret_cast<const BYTE*>(addresses[i].c_str()),
                                                  static_cast<DWORD>(addresses[i].size() + 1)));
    }
}

void SeedRecentDocuments()
{
    const std::string folder = RecentFolder();
    ASSERT_FALSE(folder.empty());
    ::CreateDirectoryA(folder.c_str(), nullptr);
    WriteFileBytes(folder + "\\letter.txt.lnk", 100);
    ::CreateDirectoryA((folder + "\\older").c_str(), nullptr);
    WriteFileBytes(folder + "\\older\\notes.txt.lnk", 50);
}

// Asks with no buffer: an entry that exists fails with ERROR_INSUFFICIENT_BUFFER, a missing one
// with another error. No call may come between the query and GetLastError.
bool InCache(const std::string& sourceAddress)
{
    DWORD size = 0;
    ::GetUrlCacheEntryInfoA(sourceAddress.c_str(), nullptr, &size);
    return ::GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

bool HasCookieEntry(const std::string& host)
{
    CCacheEntryWalk walk("Cookie:");
    while (const INTERNET_CACHE_ENTRY_INFOA* entry = walk.Next()) {
        const std::string address = entry->lpszSourceUrlName ? entry->lpszSourceUrlName : "";
        if (address.find("@" + host + "/") != std::string::npos)
            return true;
    }
    return false;
}

std::string CookieFileOf(const std::string& host)
{
    CCacheEntryWalk walk("Cookie:");
    while (const INTERNET_CACHE_ENTRY_INFOA* entry = walk.Next()) {
        const std::string address = entry->lpszSourceUrlName ? entry->lpszSourceUrlName : "";
        if (address.find("@" + host + "/") != std::string::npos && entry->lpszLocalFileName)
            return entry->lpszLocalFileName;
    }
    return std::string();
}

size_t TypedAddressCount()
{
    winlib::RegKey key;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kTypedAddressesKey, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return 0;
    DWORD count = 0;
    ::RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                       nullptr, nullptr, nullptr);
    return count;
}

int RecentDocumentCount()
{
    const std::string folder = RecentFolder();
    if (folder.empty() || ::GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
        return -1;
    return CountFiles(folder);
}

void EmptyBrowsingTraces()
{
    std::vector<std::string> addresses;
    {
        // Addresses are collected first and the walk is closed by this scope, so that nothing is
        // deleted from the cache while it is being enumerated.
        CCacheEntryWalk walk;
        while (const INTERNET_CACHE_ENTRY_INFOA* entry = walk.Next())
            if (entry->lpszSourceUrlName)
                addresses.emplace_back(entry->lpszSourceUrlName);
    }
    for (const std::string& address : addresses)
        ::DeleteUrlCacheEntryA(address.c_str());
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kTypedAddressesKey);
    EmptyHistory();
    // The files go before their folder, because RemoveDirectoryA removes only an empty one.
    // Results are ignored, as a trace that was not seeded is no error.
    const std::string folder = RecentFolder();
    ::DeleteFileA((folder + "\\letter.txt.lnk").c_str());
    ::DeleteFileA((folder + "\\older\\notes.txt.lnk").c_str());
    ::RemoveDirectoryA((folder + "\\older").c_str());
}

} // namespace test
