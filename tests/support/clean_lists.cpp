#include "support/clean_lists.h"

#include "foundation/data_folder.h"
#include "support/settings_writers.h"

#include <windows.h>

namespace test {

namespace {

void DeleteMatching(const std::string& folder, const char* pattern)
{
    WIN32_FIND_DATAA found;
    const HANDLE search = ::FindFirstFileA((folder + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        ::DeleteFileA((folder + found.cFileName).c_str());
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
}

} // namespace

void CleanListsTest::Wipe()
{
    WipeSettings();
    const std::string data = GetDataFolder();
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
    return folder;
}

} // namespace test
