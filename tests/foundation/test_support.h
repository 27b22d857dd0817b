// Helpers of the foundation tests: a clean settings key, raw registry access that does not
// go through the code under test, and recording windows living in their own threads.
#pragma once

#include "foundation/names.h"
#include "support/settings_writers.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace test {

// Every test of this fixture starts and ends without HKCU and HKLM "SOFTWARE\Adwarden".
class CleanSettingsTest : public testing::Test {
protected:
    void SetUp() override { WipeSettings(); }
    void TearDown() override { WipeSettings(); }
};

struct RawValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
};

void RawSet(HKEY root, const char* name, DWORD type, const void* data, DWORD size);
void RawSetDword(HKEY root, const char* name, DWORD value);
void RawSetString(HKEY root, const char* name, const std::string& value);
std::optional<RawValue> RawQuery(HKEY root, const char* keyPath, const char* name);
inline std::optional<RawValue> RawQuery(HKEY root, const char* name)
{
    return RawQuery(root, names::kSettingsKey, name);
}
bool RawKeyExists(HKEY root, const char* keyPath);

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

// A thread that builds a window tree and then serves its messages until destroyed. With
// hold set, the thread stops serving (it neither pumps nor answers sent messages) until
// Release() is called: a hung browser window.
class WindowThread {
public:
    explicit WindowThread(std::function<HWND()> create, bool hold = false);
    ~WindowThread();
    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

    HWND window() const { return m_window; }
    DWORD threadId() const { return m_threadId; }
    void Release();

private:
    std::thread m_thread;
    HANDLE m_ready;
    HANDLE m_release;
    HWND m_window = nullptr;
    DWORD m_threadId = 0;
};

// Runs the function on a new thread and waits for it at most the limit; false when it did
// not finish in time (the thread is then left running so the test fails instead of hanging).
bool FinishesWithin(std::function<void()> work, std::chrono::milliseconds limit);

} // namespace test
