#include "real_input.h"

#include "transcript.h"

#include <string>

namespace browser {

namespace {

// The X server's own tool for pressing keys; installed with the test tools.
constexpr char kXdotool[] = "Z:\\usr\\bin\\xdotool";

// Wine starts a Unix program, but its process handle never tells the program's end or exit
// code; the key is given a moment to reach the X server instead.
bool PressAtServer(WORD key, bool down)
{
    std::string command = std::string("xdotool ") + (down ? "keydown " : "keyup ") +
                          (key == VK_CONTROL ? "Control_L" : "Shift_L");
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(kXdotool, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ::Sleep(200);
    return true;
}

} // namespace

void HoldModifier(WORD key, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &input, sizeof input);
    if (!PressAtServer(key, down))
        Note("setup", 0, "xdotool could not be started; a click will lose the key");
}

void SendMouse(POINT point, DWORD flags)
{
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((point.x * 65535LL) / (width - 1));
    input.mi.dy = static_cast<LONG>((point.y * 65535LL) / (height - 1));
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    ::SendInput(1, &input, sizeof input);
}

void SendButton(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    ::SendInput(1, &input, sizeof input);
}

void RealClick(POINT point)
{
    SendMouse(point, 0);
    ::Sleep(30);
    SendButton(MOUSEEVENTF_LEFTDOWN);
    ::Sleep(30);
    SendButton(MOUSEEVENTF_LEFTUP);
}

void BringToFront(HWND window)
{
    // A click reaches a window only when it is in front; the thread that owns it must
    // accept the activation.
    // Attaching to the window's input state also resets its view of the keys held down,
    // so a window already in front is left as it is.
    if (::GetForegroundWindow() == window)
        return;
    const DWORD target = ::GetWindowThreadProcessId(window, nullptr);
    const DWORD self = ::GetCurrentThreadId();
    const bool attached = target != self && ::AttachThreadInput(self, target, TRUE);
    ::SetForegroundWindow(window);
    ::BringWindowToTop(window);
    if (attached)
        ::AttachThreadInput(self, target, FALSE);
    ::Sleep(50);
}

void SendKey(WORD key)
{
    INPUT input[2]{};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof input[0]);
}

} // namespace browser
