/*
 * Wraps the Win32 file calls in helpers that take and return plain strings, with failure shown as
 * an empty list, a false result or nothing at all.
 */
#include "file_utilities.h"

#include "winlib/handles.h"

#include <windows.h>

namespace hwguard {

std::string WithTrailingBackslash(std::string folder)
{
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder;
}

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    // Keeps the last backslash: "C:\App\x.exe" becomes "C:\App\". With no backslash, npos + 1
    // wraps to 0 and the whole string goes.
    folder.erase(folder.find_last_of('\\') + 1);
    return folder;
}

std::string WindowsFolder()
{
    char path[MAX_PATH] = {};
    const UINT length = ::GetWindowsDirectoryA(path, MAX_PATH);
    // A result of MAX_PATH or more is the size needed, not a length written, so it must not be
    // used to read the buffer.
    return WithTrailingBackslash(std::string(path, length < MAX_PATH ? length : 0));
}

void DeleteFileQuietly(const std::string& path)
{
    ::DeleteFileA(path.c_str());
}

std::vector<std::string> FileNamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    winlib::FindHandle search(::FindFirstFileA((WithTrailingBackslash(folder) + "*.*").c_str(), &found));
    if (!search)
        return names;
    // FindFirstFileA has already filled in the first file, so the body runs before the next one is
    // asked for.
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.emplace_back(found.cFileName);
    } while (::FindNextFileA(search.get(), &found));
    return names;
}

bool FileExists(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace hwguard
