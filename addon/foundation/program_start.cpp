#include "foundation/program_start.h"

#include "foundation/settings.h"

#include <utility>

bool StartProgram(const char* program, std::string commandLine, WORD show, winlib::KernelHandle* process)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = show;
    PROCESS_INFORMATION started{};
    commandLine.push_back('\0'); // the system may write into the command line it is given
    if (!::CreateProcessA(program, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return false;
    ::CloseHandle(started.hThread);
    winlib::KernelHandle owned(started.hProcess);
    if (process)
        *process = std::move(owned);
    return true;
}

std::string BrowserStartCommand()
{
    return ReadRegString(HKEY_CLASSES_ROOT, "CLSID\\{0002DF01-0000-0000-C000-000000000046}\\LocalServer32", "", "");
}
