// Opening files and web pages with the shell, with readable reasons when it fails.
#pragma once

#include <windows.h>

#include <string>

namespace hwguard {

// Longest path the shell is given; longer ones are refused before it is asked.
inline constexpr size_t kMaxShellPath = 255;

// Runs the shell's "Open" verb. A `file` longer than kMaxShellPath characters is refused
// with an error box and the result 2 (file not found). Results above 32 mean success.
INT_PTR OpenWithShell(const std::string& file, const std::string& parameters,
                      const std::string& folder, int show);

// The reason shown for a failed open attempt (a result of 32 or less).
const char* ShellErrorText(INT_PTR result);

// For results of 32 or less: a warning box owned by `owner` titled "Error" with
// "Unable to execute file:" and the reason. Nothing for a success.
void ReportShellError(HWND owner, INT_PTR result);

} // namespace hwguard
