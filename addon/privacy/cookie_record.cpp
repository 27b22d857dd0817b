#include "privacy/cookie_record.h"

#include "privacy/cookie_file.h"

#include <cstdlib>

namespace {

enum Line : size_t {
    kName = 0,
    kValue,
    kHostAndPath,
    kFlags,
    kExpiresLow,
    kExpiresHigh,
    kCreatedLow,
    kCreatedHigh,
};

// The files come from anywhere: a number that is not one reads as 0, and no more than
// 32 bits are taken.
DWORD ReadNumber(const std::string& text)
{
    char* end = nullptr;
    const unsigned long long number = std::strtoull(text.c_str(), &end, 10);
    return end == text.c_str() ? 0 : static_cast<DWORD>(number);
}

FILETIME ReadFileTime(const std::string& low, const std::string& high)
{
    return FILETIME{ReadNumber(low), ReadNumber(high)};
}

size_t RecordCount(const std::vector<std::string>& lines)
{
    return lines.size() / kCookieRecordLines;
}

// The first line of the first record of that name; npos when none.
size_t FirstRecordOf(const std::vector<std::string>& lines, const std::string& name)
{
    for (size_t record = 0; record < RecordCount(lines); ++record)
        if (lines[record * kCookieRecordLines + kName] == name)
            return record * kCookieRecordLines;
    return std::string::npos;
}

} // namespace

std::vector<CookieRecord> ParseCookieRecords(const std::vector<std::string>& lines,
                                             const std::string& sourceAddress)
{
    std::vector<CookieRecord> records;
    for (size_t record = 0; record < RecordCount(lines); ++record) {
        const auto line = [&](size_t index) -> const std::string& {
            return lines[record * kCookieRecordLines + index];
        };
        CookieRecord cookie;
        cookie.sourceAddress = sourceAddress;
        cookie.path = line(kHostAndPath);
        if (!cookie.path.empty())
            cookie.path.pop_back();
        cookie.name = line(kName);
        cookie.value = line(kValue);
        cookie.flags = ReadNumber(line(kFlags));
        cookie.expires = ReadFileTime(line(kExpiresLow), line(kExpiresHigh));
        cookie.created = ReadFileTime(line(kCreatedLow), line(kCreatedHigh));
        cookie.firstInFile = record == 0;
        records.push_back(std::move(cookie));
    }
    return records;
}

std::optional<std::vector<std::string>> LinesWithoutCookie(const std::vector<std::string>& lines,
                                                           const std::string& name)
{
    const size_t first = FirstRecordOf(lines, name);
    if (first == std::string::npos)
        return std::nullopt;
    std::vector<std::string> rest(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
    rest.insert(rest.end(), lines.begin() + static_cast<std::ptrdiff_t>(first + kCookieRecordLines), lines.end());
    return rest;
}

bool RemovesWholeFile(const std::vector<std::string>& lines, const std::string& name)
{
    return RecordCount(lines) == 1 && FirstRecordOf(lines, name) != std::string::npos;
}
