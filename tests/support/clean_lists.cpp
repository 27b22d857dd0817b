/*
 * Removes what an earlier test may have left behind: settings, the trace, list files and the
 * contents of the shared scratch folder. Wipe runs both before and after each test, so it must
 * also work when there is nothing to delete.
 */
#include "support/clean_lists.h"

#include "foundation/data_folder.h"
#include "foundation/trace_file.h"
#include "support/data_files.h"
#include "support/settings_writers.h"
#include "winlib/handles.h"

#include <windows.h>

namespace test {

namespace {

void DeleteMatching(const std::string& folder, const char* pattern)
{
    WIN32_FIND_DATAA found;
    winlib::FindHandle search(::FindFirstFileA((folder + pattern).c_str(), &found));
    if (!search)
        return;
    do {
        // Directories are passed over, so the pattern "*" does not trip over "." and "..".
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            RemoveFile(folder + found.cFileName);
    } while (::FindNextFileA(search.get(), &found));
}

} // namespace

void CleanListsTest::Wipe()
{
    WipeSettings();
    // This process's own trace holds its file open until closed (with Logging gone it
    // closes without a stopped line).
    if (CTraceFile* trace = ProcessTraceFile())
        trace->Close();
    const std::string data = GetDataFolder();
    // The middle pattern also catches names with something after the .npp extension.
    for (const char* pattern : {"*.npp", "*.npp.*", "awtrace.txt"})
        DeleteMatching(data, pattern);
    DeleteMatching(SharedFolder(), "*");
}

std::string SharedFolder()
{
    char temp[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "adwarden-shared-lists\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    // The creation result is not checked, because the call also fails when the folder already
    // exists.
    return folder;
}

} // namespace test
