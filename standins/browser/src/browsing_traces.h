// What a user's browsing leaves behind, as a scenario puts it in place before the browser
// starts and looks for it afterwards: files in the URL cache, pages in the history store
// (the history stand-in under Wine); cookies are set by the environment, and looked for here.
#pragma once

#include <windows.h>

#include <string>

namespace browser {

// A cached copy of the address holding that many bytes.
bool AddCachedFile(const std::string& url, DWORD bytes, std::string& error);
// The page in the history store, as if it had been shown.
bool AddHistory(const std::string& url, std::string& error);

// Whether the cache holds an entry with that source address (any letter case).
bool InCache(const std::string& url);
// Whether the cache holds a cookie of the host ("www.example.com").
bool HasCookie(const std::string& host);
// Whether the history store holds the page; false also when there is no store.
bool InHistory(const std::string& url);

} // namespace browser
