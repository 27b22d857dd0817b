// Drives a running hwguard.exe from outside, the way a user would, and prints what its
// manager window shows. Used by the demo:
//   hwguard_probe wait SECONDS           until the manager window exists; prints its look
//   hwguard_probe click btnStop|btnStart presses the button (not when it is disabled)
//   hwguard_probe settle SECONDS         until the lamp is no longer yellow; prints the look
//   hwguard_probe exit                   the tray menu's "E&xit"; waits for the windows to go
#include "manager_view.h"
#include "resource.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

HWND Manager()
{
    return ::FindWindowA("TfrmMsgrOnOff", nullptr);
}

template <typename Condition>
bool WaitFor(Condition condition, DWORD ms)
{
    const DWORD started = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - started >= ms)
            return false;
        ::Sleep(100);
    }
    return true;
}

int PrintLook(const char* prefix)
{
    HWND form = Manager();
    if (!form) {
        std::printf("%s: no hwguard manager window\n", prefix);
        return 1;
    }
    std::printf("%s: %s\n", prefix, hwtest::CManagerView(form).Look().Describe().c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    const DWORD ms = argc > 2 ? static_cast<DWORD>(std::atoi(argv[2])) * 1000 : 0;
    if (command == "wait") {
        WaitFor([] { return Manager() != nullptr; }, ms);
        // Give the first Refresh time to run.
        WaitFor([] { return hwtest::CManagerView(Manager()).Look().status != "Checking...."; }, ms);
        return PrintLook("hwguard shows");
    }
    if (command == "click" && argc > 2) {
        const std::string name = argv[2];
        const int id = name == "btnStop" ? IDC_btnStop : name == "btnStart" ? IDC_btnStart : 0;
        if (!id || !Manager())
            return 1;
        // A disabled button cannot be pressed.
        if (!hwtest::CManagerView(Manager()).Enabled(id)) {
            std::printf("%s is disabled\n", name.c_str());
            return 1;
        }
        hwtest::CManagerView(Manager()).Click(id);
        std::printf("pressed %s\n", name.c_str());
        // The handler changes the look first; let it show.
        WaitFor([] { return hwtest::CManagerView(Manager()).Look().lamp == "yellow"; }, 5000);
        return PrintLook("while waiting");
    }
    if (command == "settle") {
        WaitFor([] { return Manager() && hwtest::CManagerView(Manager()).Look().lamp != "yellow"; }, ms);
        return PrintLook("hwguard shows");
    }
    if (command == "exit") {
        HWND holder = ::FindWindowA("TfrmPlaceHolder", nullptr);
        if (!holder)
            return 1;
        ::PostMessageA(holder, WM_COMMAND, IDM_mnuExit, 0);
        return WaitFor([] { return !::FindWindowA("TfrmPlaceHolder", nullptr); }, 10000) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: hwguard_probe wait SECONDS | click btnStop|btnStart | settle SECONDS | exit\n");
    return 2;
}
