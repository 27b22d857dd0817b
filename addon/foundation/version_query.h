// The query the maker's web pages are opened with: "?version=%s&src=%s", the module's file
// version (digits and dots only) and the download source tag.
#pragma once

#include <optional>
#include <string>

// "FileVersion" of the module's version resource (block 040904B0), keeping only digits
// and "."; empty when it cannot be read.
std::string ModuleFileVersion();
// Pure: the query from a version text and a source tag.
std::string FormatVersionQuery(const std::string& fileVersion, const std::string& source);
// nullopt when the module's version cannot be read.
std::optional<std::string> VersionQuery();
