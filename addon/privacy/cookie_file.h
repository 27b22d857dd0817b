// The browser's cookie files: records of nine lines each (name, value, host and path
// ending in "/", flags, expiry low and high, creation low and high, "*"), every line
// ending in a line feed. The files lie in the user's profile where other programs write
// too, so every read is bounded and a damaged file reads as what it holds.
#pragma once

#include <optional>
#include <string>
#include <vector>

inline constexpr size_t kCookieRecordLines = 9;
// The browser reads a line with a buffer of 4097 bytes; the rest of a longer line is
// dropped rather than read as lines of its own.
inline constexpr size_t kMaxCookieLineLength = 4096;
// No cookie file comes near this; a larger file is not read at all.
inline constexpr unsigned long kMaxCookieFileSize = 16UL * 1024 * 1024;

// The file's lines without their line feeds (and without a carriage return before one);
// nullopt when it cannot be opened, cannot be read or is larger than kMaxCookieFileSize.
std::optional<std::vector<std::string>> ReadCookieFileLines(const std::string& path);

// The site a cookie file belongs to: the first record's host and path line without its
// closing character ("www.example.com/" gives "www.example.com"); nullopt for a file
// shorter than one such line.
std::optional<std::string> FirstCookieSite(const std::vector<std::string>& lines);
