// The Messenger stand-in. Run by the service manager as
//   messenger_service.exe run NAME
// and by tests and the demo to manage it:
//   messenger_service.exe install | remove | start | stop | release | state | record
//   messenger_service.exe set VALUE=NUMBER|TEXT ...   (behaviour, see messenger_config.h)
#include "standin_control.h"
#include "standin_service.h"
#include "standin_settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace messenger_standin;

namespace {

int Fail(const char* what, DWORD error)
{
    // Writes to stderr and hands back 1, so callers can return the result straight as the exit
    // code; stdout stays free for what `state` and `record` print.
    std::fprintf(stderr, "messenger_service: %s failed, error %lu\n", what, error);
    return 1;
}

// Install puts this path into the service's command line, so the service manager runs the same
// program that was asked to install it.
std::string OwnPath()
{
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
}

// Begins at argument 2, after the program and the `set` command, and works left to right: values
// before a failing argument stay written.
int SetValues(const CStandinControl& control, int argc, char** argv)
{
    for (int i = 2; i < argc; ++i) {
        const char* equals = std::strchr(argv[i], '=');
        if (!equals)
            return Fail(argv[i], ERROR_INVALID_PARAMETER);
        const std::string name(static_cast<const char*>(argv[i]), equals);
        const char* text = equals + 1;
        char* end = nullptr;
        const unsigned long number = std::strtoul(text, &end, 10);
        // Non-empty text that strtoul consumes to its end becomes a DWORD, other text a string:
        // "StartMode=2" goes to SetDword, while "RecordFile=C:\r.txt" stops at the "C" and goes to
        // SetString.
        const DWORD error = (*text && !*end) ? control.SetDword(name.c_str(), number)
                                              : control.SetString(name.c_str(), text);
        if (error != ERROR_SUCCESS)
            return Fail(argv[i], error);
    }
    return 0;
}

int PrintRecord(const CStandinControl& control)
{
    // Finds the path by the same rules as the service, default included. A record that cannot be
    // opened prints nothing and still gives exit code 0.
    const std::string path = CStandinSettings::Load(control.Name()).recordFile;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        std::fwrite(buffer, 1, read, stdout);
    std::fclose(file);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    // Here the process is the service itself, and RunDispatcher keeps the main thread until the
    // service has stopped. The name comes from the command line that Install composed.
    if (command == "run" && argc > 2) {
        CStandinService service(argv[2]);
        return service.RunDispatcher() ? 0 : Fail("StartServiceCtrlDispatcher", ::GetLastError());
    }

    const CStandinControl control;
    if (command == "install") {
        const DWORD error = control.Install(OwnPath());
        return error ? Fail("install", error) : 0;
    }
    if (command == "remove") {
        const DWORD error = control.Remove();
        return error ? Fail("remove", error) : 0;
    }
    if (command == "start") {
        // An error here means the start was not accepted. The wait below lasts at most 300 rounds
        // of 100 ms, about 30 seconds, and its outcome does not change the exit code.
        const DWORD error = control.Start();
        if (error)
            return Fail("start", error);
        // Back once the start has played out (running, stopped again or stalled for long).
        for (int i = 0; i < 300 && control.CurrentState() == SERVICE_START_PENDING; ++i)
            ::Sleep(100);
        return 0;
    }
    if (command == "stop") {
        const DWORD error = control.ForceStop();
        return error ? Fail("stop", error) : 0;
    }
    if (command == "release")
        return CStandinControl::Release() ? 0 : Fail("release", ::GetLastError());
    if (command == "state") {
        std::printf("%lu\n", control.CurrentState());
        return 0;
    }
    if (command == "set")
        return SetValues(control, argc, argv);
    if (command == "record")
        return PrintRecord(control);

    std::fprintf(stderr, "usage: messenger_service install|remove|start|stop|release|state|record|"
                         "set NAME=VALUE...\n");
    return 2;
}
