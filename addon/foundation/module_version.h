// The add-on's own version: the "FileVersion" text of its module's version resource
// (language block 040904B0), as the About box, support mail and the maker's site see it.
#pragma once

#include <windows.h>

#include <string>

// "" when the module has no version resource or no such text.
std::string ModuleFileVersion();
// The same for any module file (tests).
std::string FileVersionOf(const std::string& modulePath);
// A text of a module file's version resource, by language block ("040904E4") and name
// ("CompanyName"); "" when the file has none.
std::string VersionStringOf(const std::string& modulePath, const char* languageBlock, const char* name);
