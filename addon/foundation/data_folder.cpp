#include "foundation/data_folder.h"

#include "foundation/names.h"
#include "foundation/utilities.h"

#include <windows.h>
#include <shlobj.h>

std::string GetSpecialFolder(int csidl)
{
    LPITEMIDLIST list = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, csidl, &list)) || !list)
        return std::string();
    char path[MAX_PATH] = "";
    // The shell allocated the list and the caller must free it, so the result is kept until that
    // is done, whether or not a path was found.
    const BOOL found = ::SHGetPathFromIDListA(list, path);
    ::CoTaskMemFree(list);
    return found ? std::string(path) : std::string();
}

std::string GetModuleFolder()
{
    char path[MAX_PATH] = "";
    const DWORD length = ::GetModuleFileNameA(ModuleInstance(), path, MAX_PATH);
    // A length of MAX_PATH means the path was cut off, and a cut path could name the wrong folder.
    if (length == 0 || length >= MAX_PATH)
        return std::string();
    std::string folder(path, length);
    const size_t slash = folder.find_last_of("\\/");
    folder.resize(slash == std::string::npos ? 0 : slash + 1);
    return folder;
}

namespace {

// The shell takes over a millisecond to name the folder, and a log addition or a list load
// needs it several times; where the user's application data lives does not change while
// the process runs. Empty when the shell does not know it.
const std::string& DataFolderPath()
{
    static const std::string folder = [] {
        const std::string appData = GetSpecialFolder(CSIDL_APPDATA);
        return appData.empty() ? std::string() : JoinPath(appData, names::kDataFolderName);
    }();
    return folder;
}

} // namespace

std::string GetDataFolder()
{
    const std::string& folder = DataFolderPath();
    if (folder.empty())
        return GetModuleFolder();
    // Made again at every use: a user who deletes it while a browser runs gets it back.
    ::CreateDirectoryA(folder.c_str(), nullptr); // already there is fine
    return folder + '\\';
}
