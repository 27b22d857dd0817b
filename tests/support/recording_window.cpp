/*
 * RecordingProc appends chosen messages to one log shared by all recording windows, and the
 * readers pick entries out of it by window and message. g_logMutex guards the log because windows
 * and waiting tests may be on different threads, and each append wakes the waiters through
 * g_logChanged. Entries stay until ClearReceived(), so a wait is also satisfied by a message that
 * came before it began.
 */
#include "support/recording_window.h"

#include "foundation/messages.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <set>

namespace test {

namespace {

std::mutex g_logMutex;
std::condition_variable g_logChanged;
std::vector<Received> g_log;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == NotifyMsg() || message == kMarkerMessage || message == WM_SETTINGCHANGE ||
        message == WM_PAINT) {
        Received received{window, message, wParam, lParam, {}};
        // The text is copied while the message is being handled, as the sender's string need not
        // outlive the call.
        if (message == WM_SETTINGCHANGE && lParam)
            received.text = reinterpret_cast<const char*>(lParam);
        {
            std::lock_guard<std::mutex> lock(g_logMutex);
            g_log.push_back(received);
        }
        // Notified after the lock is released, so a woken waiter can take the mutex at once.
        g_logChanged.notify_all();
        if (message == NotifyMsg())
            return 1;
    }
    // Recorded messages other than NotifyMsg() still come here. WM_PAINT depends on it: the
    // default procedure validates the window, without which WM_PAINT would keep coming.
    return ::DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

void RegisterRecordingClass(const char* className)
{
    static std::mutex mutex;
    static std::set<std::string> registered;
    std::lock_guard<std::mutex> lock(mutex);
    // Windows refuses a second registration of the same class name by the same module, so a known
    // name is left alone.
    if (!registered.insert(className).second)
        return;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    // A system colour index serves as a class brush when 1 is added to it.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = className;
    ASSERT_NE(::RegisterClassA(&windowClass), 0) << className;
}

HWND CreateRecordingWindow(const char* className, HWND parentOrOwner, DWORD style, DWORD exStyle)
{
    RegisterRecordingClass(className);
    HWND window = ::CreateWindowExA(exStyle, className, "", style, 0, 0, 200, 100, parentOrOwner, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(window, nullptr) << className;
    return window;
}

std::vector<Received> ReceivedBy(HWND window, UINT message)
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    std::vector<Received> result;
    for (const Received& received : g_log) {
        if (received.window == window && received.message == message)
            result.push_back(received);
    }
    return result;
}

void ClearReceived()
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_log.clear();
}

bool WaitUntilReceived(HWND window, UINT message, std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(g_logMutex);
    // The log is checked before the first sleep and after each wake-up, and the mutex is free
    // while sleeping so that RecordingProc can append. No messages are pumped here, so a window of
    // the calling thread receives nothing posted to it during the wait.
    return g_logChanged.wait_for(lock, limit, [&] {
        for (const Received& received : g_log) {
            if (received.window == window && received.message == message)
                return true;
        }
        return false;
    });
}

} // namespace test
