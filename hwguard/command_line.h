// The program's parameters, split the way the program has always split them: blanks
// separate, double quotes group and are dropped.
#pragma once

#include <string>
#include <vector>

namespace hwguard {

inline constexpr char kUninstallParameter[] = "/uninstall"; // exact, case-sensitive

// The parameters after the program name of a command line.
std::vector<std::string> ParametersOf(const char* commandLine);

} // namespace hwguard
