// The text format of a list file: section header lines, then one entry per line.
#pragma once

#include "popup/lists/list_sections.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The longest entry a list holds. Every copy of the add-on reads a line of the file into
// 2,084 bytes; an entry that did not fit would come back in pieces, each piece an entry.
inline constexpr size_t kMaxListEntryLength = 2083;

// The lines of a list file's text as read in text mode (lines end in "\n"), without their
// line ends; a last line without "\n" counts. Of a line longer than kMaxListEntryLength
// only the first kMaxListEntryLength characters are kept: its rest is no line of its own.
std::vector<std::string> SplitListLines(std::string_view text);

// The section that a header line opens: "{Other}" (or the older "{Exit}"), "{ActiveX}",
// "{CookieDelete}", in any letter case. None for an entry line.
std::optional<ListSection> SectionOfHeader(std::string_view line);

// An entry line of a list file and the section whose header came before it.
struct ListFileEntry {
    ListSection section;
    std::string text;
};
// The entry lines of a list file's text in file order, each with its section; lines before
// the first header belong to no section and are left out.
std::vector<ListFileEntry> ListFileEntries(std::string_view text);

// The file's text with "\n" line ends (the file is written in text mode, which turns them
// into CR LF): the non-empty sections in the order popup, publisher, cookie, each under
// its header. An empty list gives an empty text.
std::string EncodeListFile(const ListSections& sections);
