#include "tracelog_test_support.h"

#include "foundation/data_folder.h"
#include "foundation/names.h"
#include "foundation/sp_mutex.h"
#include "foundation/trace_file.h"

#include <shlwapi.h>

#include <cstdio>
#include <mutex>

namespace test {

namespace {

constexpr const char* kDataFiles[] = {"awtrace.txt", "WardenLog.txt", "awCompress.txt"};
constexpr char kFrameClass[] = "TraceLogTestsFrame";

std::mutex g_noticesMutex;
std::vector<ToolbarNotice> g_notices;

LRESULT CALLBACK ToolbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == NotifyMsg()) {
        // This thread never holds the log mutex, so a lock that fails at once means that
        // the notifying thread still holds it.
        CSPMutex probe(names::kLogMutex);
        const bool free = probe.Lock(0);
        if (free)
            probe.Unlock();
        std::lock_guard<std::mutex> lock(g_noticesMutex);
        g_notices.push_back({lParam, free});
        return 1;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

void RegisterClasses()
{
    static const bool registered = [] {
        WNDCLASSA frame = {};
        frame.lpfnWndProc = ::DefWindowProcA;
        frame.hInstance = ::GetModuleHandleA(nullptr);
        frame.lpszClassName = kFrameClass;
        ::RegisterClassA(&frame);
        WNDCLASSA toolbar = frame;
        toolbar.lpfnWndProc = ToolbarProc;
        toolbar.lpszClassName = names::kToolbarClass;
        ::RegisterClassA(&toolbar);
        return true;
    }();
    (void)registered;
}

std::string ThisProgram()
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

} // namespace

void CleanTraceLogTest::Wipe()
{
    ::SHDeleteKeyA(HKEY_CURRENT_USER, names::kSettingsKey);
    ::SHDeleteKeyA(HKEY_LOCAL_MACHINE, names::kSettingsKey);
    // With Logging gone this writes no stopped line; the file must be closed to be deleted.
    if (CTraceFile* trace = ProcessTraceFile())
        trace->Close();
    for (const char* name : kDataFiles)
        ::DeleteFileA(DataFile(name).c_str());
    std::lock_guard<std::mutex> lock(g_noticesMutex);
    g_notices.clear();
}

void SetSettingDword(const char* name, DWORD value)
{
    ASSERT_EQ(::SHSetValueA(HKEY_CURRENT_USER, names::kSettingsKey, name, REG_DWORD, &value, sizeof value),
              ERROR_SUCCESS);
}

std::string DataFile(const char* name)
{
    return GetDataFolder() + name;
}

std::string ReadBytes(const std::string& path)
{
    const winlib::FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return "<missing>";
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    return bytes;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    const winlib::FileHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file) << path;
    DWORD written = 0;
    EXPECT_TRUE(::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

bool Exists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string HexProcessId(DWORD processId)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(processId));
    return text;
}

RecordingToolbar::RecordingToolbar() : m_ready(::CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
    RegisterClasses();
    m_thread = std::thread([this] {
        m_threadId = ::GetCurrentThreadId();
        const HWND frame = ::CreateWindowExA(0, kFrameClass, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                             nullptr, ::GetModuleHandleA(nullptr), nullptr);
        ::CreateWindowExA(0, names::kToolbarClass, "", WS_CHILD, 0, 0, 100, 20, frame, nullptr,
                          ::GetModuleHandleA(nullptr), nullptr);
        MSG msg;
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // a queue before the destructor can post
        ::SetEvent(m_ready.get());
        while (::GetMessageA(&msg, nullptr, 0, 0) > 0)
            ::DispatchMessageA(&msg);
        ::DestroyWindow(frame);
    });
    ::WaitForSingleObject(m_ready.get(), INFINITE);
}

RecordingToolbar::~RecordingToolbar()
{
    ::PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
    m_thread.join();
}

std::vector<ToolbarNotice> RecordingToolbar::Notices() const
{
    std::lock_guard<std::mutex> lock(g_noticesMutex);
    return g_notices;
}

MutexHolder::MutexHolder(DWORD limitMs)
    : m_held(::CreateEventA(nullptr, TRUE, FALSE, nullptr)), m_release(::CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
    m_thread = std::thread([this, limitMs] {
        CSPMutex mutex(names::kLogMutex);
        const bool locked = mutex.Lock();
        ::SetEvent(m_held.get());
        ::WaitForSingleObject(m_release.get(), limitMs);
        if (locked)
            mutex.Unlock();
    });
    ::WaitForSingleObject(m_held.get(), INFINITE);
}

MutexHolder::~MutexHolder()
{
    ::SetEvent(m_release.get());
    m_thread.join();
}

ChildProcess::ChildProcess(const std::string& arguments)
{
    std::string commandLine = "\"" + ThisProgram() + "\" --child " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return;
    ::CloseHandle(info.hThread);
    m_process.reset(info.hProcess);
    m_dwProcessId = info.dwProcessId;
}

ChildProcess::~ChildProcess()
{
    // A child left running by a failed test must not outlive it.
    if (m_process && ::WaitForSingleObject(m_process.get(), 0) == WAIT_TIMEOUT)
        ::TerminateProcess(m_process.get(), 1);
}

DWORD ChildProcess::Wait(DWORD limitMs)
{
    if (!m_process)
        return static_cast<DWORD>(-1);
    const HANDLE process = m_process.get();
    const DWORD start = ::GetTickCount();
    for (;;) {
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= limitMs)
            return static_cast<DWORD>(-1);
        const DWORD wait = ::MsgWaitForMultipleObjects(1, &process, FALSE, limitMs - elapsed, QS_ALLINPUT);
        if (wait == WAIT_OBJECT_0)
            break;
        if (wait != WAIT_OBJECT_0 + 1)
            return static_cast<DWORD>(-1);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
    }
    DWORD code = static_cast<DWORD>(-1);
    ::GetExitCodeProcess(process, &code);
    return code;
}

} // namespace test
