/*
 * Brings the trace and log tests to a clean state and runs threads that stand in for other browser
 * processes. Notices travel from the toolbar's thread through RecordNotice into one shared list,
 * which Notices copies and Wipe empties. Each helper thread signals an event before its
 * constructor returns, so a test goes on with the toolbar in place or the lock attempt made. The
 * destructors end their thread and join it.
 */
#include "tracelog_test_support.h"

#include "foundation/names.h"
#include "foundation/sp_mutex.h"
#include "foundation/trace_file.h"
#include "support/toolbar_window.h"

#include <cstdio>
#include <mutex>

namespace test {

namespace {

constexpr const char* kDataFiles[] = {"awtrace.txt", "WardenLog.txt", "awCompress.txt"};

// Guards g_notices, which the toolbar's thread fills while the test's thread copies or clears it.
std::mutex g_noticesMutex;
std::vector<ToolbarNotice> g_notices;

void RecordNotice(LPARAM code)
{
    // This thread never holds the log mutex, so a lock that fails at once means that the
    // notifying thread still holds it.
    CSPMutex probe(names::kLogMutex);
    const bool free = probe.Lock(0);
    if (free)
        probe.Unlock();
    std::lock_guard<std::mutex> lock(g_noticesMutex);
    g_notices.push_back({code, free});
}

} // namespace

void CleanTraceLogTest::Wipe()
{
    WipeSettings();
    // With Logging gone this writes no stopped line; the file must be closed to be deleted.
    if (CTraceFile* trace = ProcessTraceFile())
        trace->Close();
    for (const char* name : kDataFiles)
        RemoveFile(DataFile(name));
    std::lock_guard<std::mutex> lock(g_noticesMutex);
    g_notices.clear();
}

std::string HexProcessId(DWORD processId)
{
    char text[16];
    // Lower case without padding: 6844 becomes 1abc. Eight digits at most, so 16 characters are
    // enough.
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(processId));
    return text;
}

RecordingToolbar::RecordingToolbar() : m_ready(::CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
    m_thread = std::thread([this] {
        // Stored before m_ready is set, so the destructor posts WM_QUIT to a known thread.
        m_threadId = ::GetCurrentThreadId();
        const HWND frame = CreateToolbarFrame(RecordNotice);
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
        // m_held is set even after a failed lock, so the constructor does not wait on; only a lock
        // that was taken is given back.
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

} // namespace test
