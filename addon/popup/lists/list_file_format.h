// The text format of a list file: section header lines, then one entry per line.
#pragma once

#include "popup/lists/list_sections.h"

#include <optional>
#include <string>
#include <string_view>

// Lines are read into a buffer of this size, so a longer line reads as several lines.
inline constexpr int kListLineBuffer = 2084;

// The section that a header line opens: "{Other}" (or the older "{Exit}"), "{ActiveX}",
// "{CookieDelete}", in any letter case. None for an entry line.
std::optional<ListSection> SectionOfHeader(std::string_view line);

// The file's text with "\n" line ends (the file is written in text mode, which turns them
// into CR LF): the non-empty sections in the order popup, publisher, cookie, each under
// its header. An empty list gives an empty text.
std::string EncodeListFile(const ListSections& sections);
