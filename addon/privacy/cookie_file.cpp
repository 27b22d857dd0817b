#include "privacy/cookie_file.h"

#include "winlib/handles.h"

#include <windows.h>

namespace {

constexpr size_t kHostLine = 2; // the third line of a record

void AddLine(std::vector<std::string>& lines, const char* begin, const char* end)
{
    if (end != begin && end[-1] == '\r')
        --end;
    const size_t length = static_cast<size_t>(end - begin);
    lines.emplace_back(begin, length < kMaxCookieLineLength ? length : kMaxCookieLineLength);
}

} // namespace

std::optional<std::vector<std::string>> ReadCookieFileLines(const std::string& path)
{
    const winlib::FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return std::nullopt;
    DWORD high = 0;
    const DWORD size = ::GetFileSize(file.get(), &high);
    if ((size == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR) || high != 0 || size > kMaxCookieFileSize)
        return std::nullopt;
    std::string content(size, '\0');
    DWORD read = 0;
    if (!content.empty() &&
        (!::ReadFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &read, nullptr)))
        return std::nullopt;
    content.resize(read);

    std::vector<std::string> lines;
    const char* begin = content.data();
    const char* const end = begin + content.size();
    while (begin < end) {
        const char* lineEnd = begin;
        while (lineEnd < end && *lineEnd != '\n')
            ++lineEnd;
        AddLine(lines, begin, lineEnd);
        begin = lineEnd < end ? lineEnd + 1 : end;
    }
    return lines;
}

std::optional<std::string> FirstCookieSite(const std::vector<std::string>& lines)
{
    if (lines.size() <= kHostLine || lines[kHostLine].empty())
        return std::nullopt;
    const std::string& host = lines[kHostLine];
    return host.substr(0, host.size() - 1);
}
