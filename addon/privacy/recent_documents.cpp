/*
 * Asks the shell for the Recent folder and deletes what is in it, depth first: a subfolder is
 * emptied before its own removal is tried. The caller's counters are added to, never reset, and
 * record files only, not folders.
 */
#include "privacy/recent_documents.h"

#include "winlib/handles.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

namespace {

std::string RecentFolder()
{
    LPITEMIDLIST items = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, CSIDL_RECENT, &items)) || !items)
        return {};
    char path[MAX_PATH] = {};
    // The item list is the caller's to free, whether or not it converts to a path.
    const BOOL found = ::SHGetPathFromIDListA(items, path);
    ::CoTaskMemFree(items);
    return found ? std::string(path) : std::string();
}

bool IsDotEntry(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

void EmptyFolder(const std::string& folder, CleanupCounters& counters)
{
    WIN32_FIND_DATAA found{};
    const winlib::FindHandle search(::FindFirstFileA((folder + "\\*").c_str(), &found));
    if (!search)
        return;
    do {
        // Without this skip "." would recurse into the same folder and ".." would climb out of it.
        if (IsDotEntry(found.cFileName))
            continue;
        const std::string path = folder + "\\" + found.cFileName;
        // Removal fails on a folder that still holds something, so a file that could not be
        // deleted keeps its parent folders.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // A folder link (a reparse point) is removed, never followed: what it leads to
            // is not the user's recent documents.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                EmptyFolder(path, counters);
            ::RemoveDirectoryA(path.c_str());
        } else if (::DeleteFileA(path.c_str())) {
            ++counters.files;
            counters.bytesFreed += found.nFileSizeLow;
        } else {
            ++counters.notDeleted;
        }
    } while (::FindNextFileA(search.get(), &found));
}

} // namespace

void ClearRecentDocuments(CleanupCounters& counters)
{
    const std::string folder = RecentFolder();
    // An empty path would make "\*" the root of the current drive.
    if (!folder.empty())
        EmptyFolder(folder, counters);
}
