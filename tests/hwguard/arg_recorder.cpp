// Stands in for a program that hwguard starts (the uninstaller): writes its arguments, as
// the C runtime splits its command line, one per line to "arguments.txt" beside itself and
// ends.
#include <windows.h>

#include <cstdlib>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    std::string arguments;
    for (int i = 1; i < __argc; ++i)
        arguments += (i > 1 ? "\n" : "") + std::string(__argv[i]);

    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    folder.erase(folder.find_last_of('\\') + 1);
    // Written under another name and renamed, so a reader never sees half of it.
    const std::string partial = folder + "arguments.tmp";
    HANDLE file = ::CreateFileA(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    ::WriteFile(file, arguments.data(), static_cast<DWORD>(arguments.size()), &written, nullptr);
    ::CloseHandle(file);
    return ::MoveFileExA(partial.c_str(), (folder + "arguments.txt").c_str(),
                         MOVEFILE_REPLACE_EXISTING)
               ? 0
               : 1;
}
