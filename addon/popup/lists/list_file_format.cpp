/*
 * Converts between a list file's text and its sectioned entries. Reading cuts the text into lines
 * and lets each header set the section for the lines after it; writing puts the header before each
 * section that has entries.
 */
#include "popup/lists/list_file_format.h"

#include "foundation/no_case.h"

#include <algorithm>
#include <utility>

namespace {

// Indexed by the value of ListSection, so both must keep the same order: SectionOfHeader casts the
// index back to the enum.
constexpr const char* kHeaders[kListSectionCount] = {"{Other}", "{ActiveX}", "{CookieDelete}"};
// Files written by older versions name the popup section after exit popups.
constexpr char kOlderPopupHeader[] = "{Exit}";

} // namespace

std::optional<ListSection> SectionOfHeader(std::string_view line)
{
    for (size_t i = 0; i < kListSectionCount; ++i) {
        if (EqualsNoCase(line, kHeaders[i]))
            return static_cast<ListSection>(i);
    }
    if (EqualsNoCase(line, kOlderPopupHeader))
        return ListSection::Popup;
    return std::nullopt;
}

std::string EncodeListFile(const ListSections& sections)
{
    std::string text;
    for (size_t i = 0; i < kListSectionCount; ++i) {
        if (sections[i].empty())
            continue;
        text += kHeaders[i];
        text += '\n';
        for (const std::string& entry : sections[i]) {
            text += entry;
            text += '\n';
        }
    }
    return text;
}

std::vector<std::string> SplitListLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.emplace_back(text.substr(start, std::min(end - start, kMaxListEntryLength)));
        // Steps past the line end even after a cut, so the rest of a long line is skipped.
        // "a\n\nb" gives "a", "" and "b"; "a\n" gives only "a".
        start = end + 1;
    }
    return lines;
}

std::vector<ListFileEntry> ListFileEntries(std::string_view text)
{
    std::vector<ListFileEntry> entries;
    std::optional<ListSection> current;
    for (std::string& line : SplitListLines(text)) {
        // A repeated header simply switches back to its section, and an empty line below a header
        // counts as an entry.
        if (const auto header = SectionOfHeader(line))
            current = header;
        else if (current)
            entries.push_back({*current, std::move(line)});
    }
    return entries;
}
