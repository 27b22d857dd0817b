#include "host/toolbar_placement.h"

#include "foundation/no_case.h"
#include "foundation/program_start.h"
#include "foundation/settings.h"
#include "foundation/shared_state.h"
#include "host/menu_subclass.h"
#include "host/placement_end.h"
#include "host/robo_wnd.h"
#include "winlib/handles.h"
#include "winlib/module_instance.h"

#include <utility>

namespace {

constexpr DWORD kStartWaitMs = 20000;
constexpr ATOM kMenuClassAtom = 32768;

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
    return ::CallNextHookEx(InstallHook(), code, wParam, lParam);
}

} // namespace

void InstallTimeStart(DWORD mode)
{
    SharedState& shared = GetSharedState();
    if (ReadSetting(setting::DevMachine) != 0 || shared.hInstallHook != 0)
        return;
    shared.dwInstallParam = mode;
    KeepInstallHook(::SetWindowsHookExA(WH_CBT, InstallHookProc, winlib::ModuleInstance(), 0));
    const std::string command = BrowserStartCommand();
    winlib::KernelHandle done(::CreateEventA(nullptr, FALSE, FALSE, kPlacementDoneEvent));
    winlib::KernelHandle browser;
    if (!command.empty() && StartProgram(nullptr, command, SW_HIDE, &browser))
        ::WaitForSingleObject(done.get(), kStartWaitMs);
    RemoveInstallHook();
}

void RunUninstall(HWND frame) { CRoboWnd::Start(frame, false, CRoboWnd::kSwitchOff); }
