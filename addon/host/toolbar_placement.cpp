#include "host/toolbar_placement.h"

#include "foundation/no_case.h"
#include "foundation/settings.h"
#include "foundation/shared_state.h"
#include "host/menu_subclass.h"
#include "host/robo_wnd.h"
#include "winlib/handles.h"
#include "winlib/module_instance.h"


#include <utility>

namespace {

constexpr char kEndEvent[] = "AWInstallHack";
constexpr char kBrowserServerKey[] = "CLSID\\{0002DF01-0000-0000-C000-000000000046}\\LocalServer32";
constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\AdWarden";
constexpr DWORD kStartWaitMs = 20000;
constexpr ATOM kMenuClassAtom = 32768;

HHOOK SharedHook() { return reinterpret_cast<HHOOK>(static_cast<ULONG_PTR>(GetSharedState().hInstallHook)); }

bool IsFrameClass(const char* name)
{
    return EqualsNoCase(name, "IEFrame") || EqualsNoCase(name, "CabinetWClass");
}

// The frame whose robot window is still to be made, in this process.
HWND g_pendingFrame = nullptr;

VOID CALLBACK StartRobot(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    if (const HWND frame = std::exchange(g_pendingFrame, nullptr); ::IsWindow(frame))
        CRoboWnd::Start(frame, true, GetSharedState().dwInstallParam);
}

// Runs in every thread of the desktop that creates a window while the placement waits.
LRESULT CALLBACK InstallHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const auto* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam);
        const HWND window = reinterpret_cast<HWND>(wParam);
        const LPCSTR className = create && create->lpcs ? create->lpcs->lpszClass : nullptr;
        if (className && IS_INTRESOURCE(className)) {
            if (LOWORD(reinterpret_cast<ULONG_PTR>(className)) == kMenuClassAtom)
                CMenuSubclass::Attach(window);
        } else if (className && IsFrameClass(className)) {
            GetSharedState().hInstallFrame = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(window));
            // Wine calls this hook with its window lock held, and a window created here
            // (its own creation calls the hook again) stops the process on an assertion:
            // the robot window is made by a timer of the frame's thread once the frame exists.
            g_pendingFrame = window;
            ::SetTimer(nullptr, 0, 0, StartRobot);
        }
    }
    return ::CallNextHookEx(SharedHook(), code, wParam, lParam);
}

bool Launch(std::string commandLine, const char* program, WORD show, winlib::KernelHandle* process)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = show;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessA(program, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return false;
    ::CloseHandle(started.hThread);
    winlib::KernelHandle owned(started.hProcess);
    if (process)
        *process = std::move(owned);
    return true;
}

bool IsProgramFile(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    constexpr std::string_view kProgram = ".exe";
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           path.size() > kProgram.size() && EqualsNoCase(std::string_view(path).substr(path.size() - kProgram.size()), kProgram);
}

} // namespace

void RemoveInstallHook()
{
    SharedState& shared = GetSharedState();
    if (shared.hInstallHook && ::UnhookWindowsHookEx(SharedHook()))
        shared.hInstallHook = 0;
}

void SignalPlacementDone()
{
    if (const HANDLE done = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, kEndEvent)) {
        ::SetEvent(done);
        ::CloseHandle(done);
    }
}

void InstallTimeStart(DWORD mode)
{
    SharedState& shared = GetSharedState();
    if (ReadSetting(setting::DevMachine) != 0 || shared.hInstallHook != 0)
        return;
    shared.dwInstallParam = mode;
    shared.hInstallHook = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(
        ::SetWindowsHookExA(WH_CBT, InstallHookProc, winlib::ModuleInstance(), 0)));
    const std::string command = ReadRegString(HKEY_CLASSES_ROOT, kBrowserServerKey, "", "");
    winlib::KernelHandle done(::CreateEventA(nullptr, FALSE, FALSE, kEndEvent));
    winlib::KernelHandle browser;
    if (!command.empty() && Launch(command, nullptr, SW_HIDE, &browser))
        ::WaitForSingleObject(done.get(), kStartWaitMs);
    RemoveInstallHook();
}

void RunUninstall(HWND frame) { CRoboWnd::Start(frame, false, CRoboWnd::kSwitchOff); }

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

namespace {

std::string UninstallCommand() { return ReadRegString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString", ""); }

} // namespace

bool UninstallCommandRegistered() { return !UninstallCommand().empty(); }

void RunRegisteredUninstaller()
{
    const std::string command = UninstallCommand();
    if (command.empty())
        return;
    std::string program, commandLine;
    if (!ParseUninstallCommand(command, program, commandLine) || !Launch(commandLine, program.c_str(), SW_SHOW, nullptr))
        ::MessageBoxA(nullptr, "Automatic uninstall failed.\r\nPlease use the Control Panel to uninstall", "AdWarden",
                      MB_ICONSTOP);
}
