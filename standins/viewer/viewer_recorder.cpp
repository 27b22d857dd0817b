// viewer_recorder.exe: started as the source viewer with the file to show, it records what
// it was asked to open and ends at once, so a test sees every viewer the add-on started.
#include "viewer_record.h"

#include "winlib/bstr.h"

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace {

std::string OwnFolder()
{
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

// The arguments as a program started with this command line reads them.
std::vector<std::string> Arguments()
{
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int k = 1; wide && k < count; ++k)
        arguments.push_back(winlib::NarrowFromWide(wide[k], wcslen(wide[k])));
    if (wide)
        ::LocalFree(wide);
    return arguments;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    viewer_recorder::AppendRecord(viewer_recorder::RecordFile(OwnFolder()),
                                  viewer_recorder::RecordLine(Arguments(), ::GetCommandLineA()));
    return 0;
}
