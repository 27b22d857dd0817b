#include "host/uninstall_command.h"

#include "foundation/no_case.h"
#include "foundation/program_start.h"
#include "foundation/settings.h"

#include <windows.h>

#include <string_view>

namespace {

constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\AdWarden";

// 64-bit Windows keeps a registry view for each width, and the setup program writes the
// entry in the view of its own width, which need not be this copy's: the 32-bit setup puts
// in the 64-bit add-on as well. Either entry is ours. Systems with one view ignore the flag, or
// refuse it and find nothing.
std::string UninstallCommand()
{
    constexpr REGSAM kOtherView = sizeof(void*) == 8 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
    const std::string command = ReadRegString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString", "");
    return command.empty()
               ? ReadRegStringInView(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString", "", kOtherView)
               : command;
}

bool IsProgramFile(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    constexpr std::string_view kProgram = ".exe";
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           path.size() > kProgram.size() && EqualsNoCase(std::string_view(path).substr(path.size() - kProgram.size()), kProgram);
}

} // namespace

bool UninstallCommandRegistered() { return !UninstallCommand().empty(); }

bool ParseUninstallCommand(const std::string& command, std::string& program, std::string& commandLine)
{
    std::string rest;
    if (!command.empty() && command[0] == '"') {
        const size_t close = command.find('"', 1);
        if (close == std::string::npos)
            return false;
        program = command.substr(1, close - 1);
        rest = command.substr(close + 1);
    } else {
        const size_t space = command.find(' ');
        program = command.substr(0, space);
        rest = space == std::string::npos ? std::string() : command.substr(space);
    }
    if (program.empty() || !IsProgramFile(program) || (!rest.empty() && rest[0] != ' '))
        return false;
    const size_t mark = rest.find("/U");
    if (mark != std::string::npos)
        rest[mark + 1] = 'A';
    commandLine = "\"" + program + "\"" + rest;
    return true;
}

void RunRegisteredUninstaller()
{
    const std::string command = UninstallCommand();
    if (command.empty())
        return;
    std::string program, commandLine;
    if (!ParseUninstallCommand(command, program, commandLine) ||
        !StartProgram(program.c_str(), commandLine, SW_SHOW))
        ::MessageBoxA(nullptr, "Automatic uninstall failed.\r\nPlease use the Control Panel to uninstall", "AdWarden",
                      MB_ICONSTOP);
}
