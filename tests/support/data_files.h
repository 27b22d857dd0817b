// Raw access to the files in the data folder, bypassing the code under test.
#pragma once

#include <string>

namespace test {

// The data folder's file of that name.
std::string DataFile(const char* name);
// The file's bytes; "<missing>" when it cannot be opened.
std::string ReadBytes(const std::string& path);
// Replaces the file with the bytes (a failed gtest assertion when it cannot be created).
void WriteBytes(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);
// Deletes the file; a file that another process still holds open after a few seconds is
// a failed gtest expectation, so that a test never starts from an earlier run's data.
void RemoveFile(const std::string& path);

} // namespace test
