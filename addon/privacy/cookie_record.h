// One cookie as the cookie manager shows it, read from the browser's cookie files (the
// format is described in cookie_file.h), and the rewrite that takes one cookie out of a
// file's lines.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

struct CookieRecord {
    std::string sourceAddress; // the cache entry of its file ("Cookie:user@www.example.com/")
    std::string path;          // the host and path line without its closing character
    std::string name;
    std::string value;
    DWORD flags = 0;
    FILETIME expires{};
    FILETIME created{};
    std::string status;        // the "Delete?" column
    bool firstInFile = false;  // the file's first record, whose site the cleanup judges
};

// Every complete record of the lines, in file order; a trailing part of fewer than nine
// lines is no record. Numbers that do not read as decimal read as 0.
std::vector<CookieRecord> ParseCookieRecords(const std::vector<std::string>& lines,
                                             const std::string& sourceAddress);

// What becomes of a file when the cookie of that name (compared exactly) is taken out:
// the lines without the first record of the name; nullopt when no record has it. A file
// that holds no other record is to be deleted instead (RemovesWholeFile).
std::optional<std::vector<std::string>> LinesWithoutCookie(const std::vector<std::string>& lines,
                                                           const std::string& name);
bool RemovesWholeFile(const std::vector<std::string>& lines, const std::string& name);
