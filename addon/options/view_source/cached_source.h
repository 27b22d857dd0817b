// The browser cache's copy of an address. What the cache names is checked before it is
// used: another program may have filed anything there, a path leading out of the cache
// folder or a name the viewer's command line could not carry among it.
#pragma once

#include <optional>
#include <string>

// The cached file of the address; none when the cache does not have it or names a file
// that fails the checks below.
std::optional<std::string> CachedFileOf(const std::string& address);

// The path is a complete one ("C:\..." or "\\server\share\..."), already in its plain form
// (no "." or ".." steps, no doubled separators), and lies inside the folder, compared
// without regard to case. Plain values only.
bool IsPlainPathInside(const std::string& path, const std::string& plainPath, const std::string& folder);
