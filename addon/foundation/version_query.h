// The query the maker's web pages are opened with: "?version=%s&src=%s", the digits and
// dots of the module's version and the download source tag.
#pragma once

#include <optional>
#include <string>

// The digits and dots of a version text, in order: "2, 0, 1, 12" gives "20112".
std::string VersionDigits(const std::string& text);
// Pure: the query from a version's digits and a source tag.
std::string FormatVersionQuery(const std::string& versionDigits, const std::string& source);
// nullopt when the module's version cannot be read.
std::optional<std::string> VersionQuery();
