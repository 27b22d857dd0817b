// Drives a running hwguard.exe from outside, the way a user would, and prints what its
// manager window shows. Used by the demo:
//   hwguard_probe wait SECONDS           until the manager window exists; prints its look
//   hwguard_probe click btnStop|btnStart presses the button (not when it is disabled)
//   hwguard_probe settle SECONDS         until the lamp is no longer yellow; prints the look
//   hwguard_probe exit                   the tray menu's "E&xit"; waits for the windows to go
//   hwguard_probe shot FILE              a picture of the manager window
//   hwguard_probe menu FILE              opens the tray menu as a right-click on the icon
//                                        would, takes a picture of it and closes it
//   hwguard_probe help FILE              opens the help window with "&Help...", takes a
//                                        picture of it and closes it with OK
// Pictures are PNG files (Windows paths) of the screen where the window is.
#include "frm_place_holder.h"
#include "manager_view.h"
#include "resource.h"
#include "support/screen_capture.h"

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

// The window's outline on the screen, with a few pixels of what surrounds it.
RECT AroundWindow(HWND window)
{
    RECT area{};
    ::GetWindowRect(window, &area);
    ::InflateRect(&area, 8, 8);
    RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::IntersectRect(&area, &area, &screen);
    return area;
}

int SaveShot(const RECT& area, const std::string& file, const char* what)
{
    // The program draws between our messages; give it a moment to finish.
    ::Sleep(300);
    test::Pixels pixels;
    std::string error;
    if (!test::CaptureScreen(area, pixels, error) || !test::CPngFile::Write(file, pixels, error)) {
        std::printf("could not save a picture of %s to %s: %s\n", what, file.c_str(), error.c_str());
        return 1;
    }
    std::printf("picture of %s: %s\n", what, file.c_str());
    return 0;
}

HWND VisibleWindow(const char* className)
{
    HWND window = ::FindWindowA(className, nullptr);
    return window && ::IsWindowVisible(window) ? window : nullptr;
}

int ShotOfMenu(const std::string& file)
{
    HWND holder = ::FindWindowA(hwguard::kPlaceHolderClass, nullptr);
    if (!holder)
        return 1;
    // The menu opens at the cursor: put it where the notification area is, bottom right.
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    ::SetCursorPos(width - 60, height - 12);
    ::PostMessageA(holder, hwguard::kTrayIconMessage, 0, WM_RBUTTONUP);
    HWND menu = nullptr;
    if (!WaitFor([&] { return (menu = VisibleWindow("#32768")) != nullptr; }, 5000)) {
        std::printf("the tray menu did not open\n");
        return 1;
    }
    RECT area = AroundWindow(menu);
    area.right = width;
    area.bottom = height;
    const int result = SaveShot(area, file, "the tray menu");
    ::PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    WaitFor([] { return VisibleWindow("#32768") == nullptr; }, 5000);
    return result;
}

int ShotOfHelp(const std::string& file)
{
    if (!Manager())
        return 1;
    hwtest::CManagerView(Manager()).Click(IDC_Button1);
    HWND help = nullptr;
    if (!WaitFor([&] { return (help = VisibleWindow("TfrmAbout")) != nullptr; }, 5000)) {
        std::printf("the help window did not open\n");
        return 1;
    }
    const int result = SaveShot(AroundWindow(help), file, "the help window");
    ::PostMessageA(help, WM_COMMAND, MAKEWPARAM(IDC_AboutButton1, BN_CLICKED), 0);
    WaitFor([] { return ::FindWindowA("TfrmAbout", nullptr) == nullptr; }, 5000);
    return result;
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
    if (argc > 2 && (command == "shot" || command == "menu" || command == "help"))
        return command == "menu"   ? ShotOfMenu(argv[2])
               : command == "help" ? ShotOfHelp(argv[2])
               : Manager()         ? SaveShot(AroundWindow(Manager()), argv[2], "the manager")
                                   : 1;
    std::fprintf(stderr, "usage: hwguard_probe wait SECONDS | click btnStop|btnStart | settle SECONDS | exit"
                         " | shot|menu|help FILE\n");
    return 2;
}
