// mail_recorder.exe: the mailto: handler of the recorder, and its registration.
//   mail_recorder.exe "mailto:..."          (started by the shell) records the mail
//   mail_recorder.exe register RECORD_FILE   makes the recorder the machine's mail client
//   mail_recorder.exe unregister             puts the previous mail client back
#include "mail_record.h"
#include "mailto_address.h"
#include "recorder_registration.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace {

// The command line after the program's name, without the quotes the open command puts
// around "%1". Taken whole rather than split into arguments: the address can hold
// quotes and blanks of its own.
std::string Argument()
{
    const char* line = ::GetCommandLineA();
    if (*line == '"') {
        line = std::strchr(line + 1, '"');
        line = line ? line + 1 : "";
    } else {
        while (*line && *line != ' ' && *line != '\t')
            ++line;
    }
    while (*line == ' ' || *line == '\t')
        ++line;
    std::string argument = line;
    while (!argument.empty() && (argument.back() == ' ' || argument.back() == '\t'))
        argument.pop_back();
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"')
        argument = argument.substr(1, argument.size() - 2);
    return argument;
}

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of('\\'));
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (__argc == 3 && std::strcmp(__argv[1], "register") == 0)
        return mail_recorder::RegisterMailRecorder(ProgramFolder(), __argv[2]) ? 0 : 1;
    if (__argc == 2 && std::strcmp(__argv[1], "unregister") == 0) {
        mail_recorder::UnregisterMailRecorder();
        return 0;
    }
    const std::string recordFile = mail_recorder::ReadRecordFile();
    if (recordFile.empty())
        return 2;
    return mail_recorder::AppendRecord(recordFile, mail_recorder::MailFromMailtoAddress(Argument())) ? 0 : 1;
}
