// Small file and folder helpers of the program. Folders come back with a trailing backslash.
#pragma once

#include <string>
#include <vector>

namespace hwguard {

std::string WithTrailingBackslash(std::string folder);
std::string ProgramFolder();
std::string WindowsFolder();
// Deletes a file; a file that cannot be deleted stays, without complaint.
void DeleteFileQuietly(const std::string& path);
// The names of the files (not the folders) in `folder`, in the order the system lists them.
std::vector<std::string> FileNamesIn(const std::string& folder);
bool FileExists(const std::string& path);

} // namespace hwguard
