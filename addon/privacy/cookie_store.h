// The browser's persistent cookies as the cookie manager and the exceptions dialog see
// them: read from the cookie files the URL cache lists, and deleted one at a time (the
// file rewritten without it) or with their whole file (its cache entry deleted).
#pragma once

#include "privacy/cookie_record.h"

#include <string>
#include <vector>

// Every record of every cookie file; false when the cache walk broke off before its end
// (what was read is kept). A file that cannot be read gives no records.
bool EnumerateCookies(std::vector<CookieRecord>& records);

// One site per cookie file that can be read: its first cookie's host and path.
std::vector<std::string> CurrentCookieSites();

// Deletes the cookies, each from the file its record came from; how many went. A cookie
// that is no longer in its file (another program changed it) is not counted.
int DeleteCookies(const std::vector<CookieRecord>& records);
