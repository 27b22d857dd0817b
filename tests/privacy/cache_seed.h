// A browser cache with something in every container, made through the cache's own calls,
// and the look-ups that tell what of it is left.
#pragma once

#include <string>
#include <vector>

namespace test {

// A cached file of the given address with that many bytes; a failed assertion otherwise.
void SeedCachedFile(const std::string& address, size_t bytes);
// A visit, as the history store files it: "Visited: user@" + address.
void SeedVisit(const std::string& address);
// A persistent cookie of the address, set by a child process: a process that has read
// a site's cookies keeps them in memory and would write them back.
// It expires on the first of January of the year.
void SeedCookie(const std::string& address, const std::string& nameValue, int expiryYear = 2100);
void SeedTypedAddresses(const std::vector<std::string>& addresses);
// A file in the Recent folder, and one in a folder below it.
void SeedRecentDocuments();

bool InCache(const std::string& sourceAddress);
// Whether a cookie entry of the host ("www.example.com") is in the cache.
bool HasCookieEntry(const std::string& host);
// The visit entry SeedVisit makes.
std::string VisitEntryName(const std::string& address);
size_t TypedAddressCount();
// Files left in the Recent folder and its subfolders; -1 when it is not there.
int RecentDocumentCount();

// Deletes everything in the cache, the history store, the typed addresses and the recent
// documents.
void EmptyBrowsingTraces();

// The child role SeedCookie starts: "set-cookie <address> <name=value> <year>".
int RunSetCookieRole(const std::string& address, const std::string& nameValue, int expiryYear);

// The local file of the host's cookie entry; "" when it has none.
std::string CookieFileOf(const std::string& host);

} // namespace test
