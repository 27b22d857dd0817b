/*
 * Gives tests direct registry access and windows that log what they receive. The window procedure
 * appends to one process-wide log under a mutex and wakes waiters, while tests on other threads
 * search, await or clear that log. WindowThread builds windows on a thread of its own and pumps
 * their messages there, optionally only after a release. FinishesWithin puts a time limit on work
 * that might hang.
 */
#include "test_support.h"

#include "foundation/messages.h"

#include <map>
#include <memory>
#include <mutex>
#include <condition_variable>
#include <future>
#include <set>

namespace test {

// Creates the settings key when it is missing. A failed assertion leaves only this helper, so the
// calling test continues.
void RawSet(HKEY root, const char* name, DWORD type, const void* data, DWORD size)
{
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(root, names::kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(::RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    ::RegCloseKey(key);
}

void RawSetDword(HKEY root, const char* name, DWORD value)
{
    RawSet(root, name, REG_DWORD, &value, sizeof value);
}

void RawSetString(HKEY root, const char* name, const std::string& value)
{
    // The size includes the terminator, as REG_SZ data should: "xz" is stored as 3 bytes and an
    // empty string as 1.
    RawSet(root, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

// A missing key and a missing value both give nullopt, while a value with no data gives a result
// with empty bytes.
std::optional<RawValue> RawQuery(HKEY root, const char* keyPath, const char* name)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(root, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    RawValue value;
    DWORD size = 0;
    // The first query passes no buffer and only learns the size; the second fills the buffer made
    // from it.
    LONG status = ::RegQueryValueExA(key, name, nullptr, &value.type, nullptr, &size);
    if (status == ERROR_SUCCESS) {
        value.bytes.resize(size);
        status = ::RegQueryValueExA(key, name, nullptr, &value.type, value.bytes.data(), &size);
    }
    ::RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// A key that exists but may not be opened for reading also counts as absent.
bool RawKeyExists(HKEY root, const char* keyPath)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(root, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

namespace {

// Guards g_log, which window threads write while test threads read it. Every access below holds
// this mutex.
std::mutex g_logMutex;
std::condition_variable g_logChanged;
std::vector<Received> g_log;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == NotifyMsg() || message == kMarkerMessage || message == WM_SETTINGCHANGE ||
        message == WM_PAINT) {
        Received received{window, message, wParam, lParam, {}};
        // The string behind lParam belongs to the sender and may be gone once the message is
        // answered, so it is copied now.
        if (message == WM_SETTINGCHANGE && lParam)
            received.text = reinterpret_cast<const char*>(lParam);
        {
            std::lock_guard<std::mutex> lock(g_logMutex);
            g_log.push_back(received);
        }
        g_logChanged.notify_all();
        // The notification is answered with 1 and goes no further. The other messages continue to
        // the default procedure; for WM_PAINT that is what validates the window, without which
        // Windows would keep sending it.
        if (message == NotifyMsg())
            return 1;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

void RegisterRecordingClass(const char* className)
{
    static std::mutex mutex;
    static std::set<std::string> registered;
    std::lock_guard<std::mutex> lock(mutex);
    // Windows refuses to register the same class name twice in a process, so later calls for a
    // known name return here.
    if (!registered.insert(className).second)
        return;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = className;
    ASSERT_NE(::RegisterClassA(&windowClass), 0) << className;
}

// With WS_CHILD in the style the given window becomes the parent, otherwise the owner. The new
// window belongs to the calling thread, which must pump its messages.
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

// A message already in the log satisfies the wait at once, so clear the log first when only new
// ones count. The waiting thread pumps nothing; posted messages arrive only if the window lives on
// another thread.
bool WaitUntilReceived(HWND window, UINT message, std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(g_logMutex);
    return g_logChanged.wait_for(lock, limit, [&] {
        for (const Received& received : g_log) {
            if (received.window == window && received.message == message)
                return true;
        }
        return false;
    });
}

// Both events are manual-reset and stay set once signalled. Without hold, m_release starts out set
// and the thread goes straight to its loop; with hold it starts unset and the thread blocks.
WindowThread::WindowThread(std::function<HWND()> create, bool hold)
    : m_ready(::CreateEventA(nullptr, TRUE, FALSE, nullptr)), m_release(::CreateEventA(nullptr, TRUE, !hold, nullptr))
{
    // The thread starts in the body because m_thread is declared before the events; started in the
    // initializer list, it could use them before they exist. The constructor then waits for
    // m_ready, so window() and threadId() are valid once it returns.
    m_thread = std::thread([this, create] {
        m_threadId = ::GetCurrentThreadId();
        MSG msg;
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // own a message queue before anyone posts
        m_window = create();
        ::SetEvent(m_ready);
        ::WaitForSingleObject(m_release, INFINITE);
        // GetMessage returns 0 for WM_QUIT and -1 on an error, and both end the loop.
        while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::DestroyWindow(m_window);
    });
    ::WaitForSingleObject(m_ready, INFINITE);
}

WindowThread::~WindowThread()
{
    // A held thread must be let go first, or it would never reach its loop to see the quit message
    // and the join would hang. The events are closed only after the join, since the thread uses
    // them.
    Release();
    ::PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
    m_thread.join();
    ::CloseHandle(m_ready);
    ::CloseHandle(m_release);
}

void WindowThread::Release()
{
    ::SetEvent(m_release);
}

bool FinishesWithin(std::function<void()> work, std::chrono::milliseconds limit)
{
    // The promise is shared because after a time-out this function returns while the thread still
    // has to set it. For the same reason, anything the work refers to must outlive the work, not
    // just this call.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([work, done] {
        work();
        done->set_value();
    }).detach();
    return finished.wait_for(limit) == std::future_status::ready;
}

} // namespace test
