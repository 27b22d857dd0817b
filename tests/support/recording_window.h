// Windows that record what the add-on sends and posts them, from any thread, for the tests
// to wait for and read.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

namespace test {

// A message that a recording window received.
struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::string text; // lParam as a string, for WM_SETTINGCHANGE
};

// Posted by tests after the messages under test: once it has arrived, everything posted
// before it from the same thread has arrived too.
constexpr UINT kMarkerMessage = WM_APP + 77;

// Registers (once) a window class whose windows record NotifyMsg, WM_SETTINGCHANGE,
// WM_PAINT and kMarkerMessage into the process-wide log below.
void RegisterRecordingClass(const char* className);
HWND CreateRecordingWindow(const char* className, HWND parentOrOwner, DWORD style, DWORD exStyle = 0);

std::vector<Received> ReceivedBy(HWND window, UINT message);
void ClearReceived();
// Waits (bounded) until the window has received the message; false on time-out.
bool WaitUntilReceived(HWND window, UINT message, std::chrono::milliseconds limit = std::chrono::seconds(10));

} // namespace test
