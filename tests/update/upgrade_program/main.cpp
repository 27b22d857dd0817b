// An upgrade program for the tests: it notes that it ran, and from where, in a marker
// file of the temporary folder, which the tests read and remove.
#include <windows.h>

#include <string>

int main()
{
    char temp[MAX_PATH] = {};
    char self[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const DWORD length = ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string marker = std::string(temp) + "adwarden-upgrade-ran.txt";
    const HANDLE file = ::CreateFileA(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                      nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    ::WriteFile(file, self, length, &written, nullptr);
    ::CloseHandle(file);
    return 0;
}
