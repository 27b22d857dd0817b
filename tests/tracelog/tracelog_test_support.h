// Helpers of the trace and log tests: clean settings and data files, raw file bytes, a
// toolbar that records what it is told, and copies of this test program run as other
// browser processes.
#pragma once

#include "foundation/messages.h"
#include "winlib/handles.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace test {

// Every test starts and ends with no settings, no trace, log or compaction file, and the
// process's trace file closed.
class CleanTraceLogTest : public testing::Test {
protected:
    void SetUp() override { Wipe(); }
    void TearDown() override { Wipe(); }

public:
    static void Wipe();
};

void SetSettingDword(const char* name, DWORD value);

// The data folder's file of that name.
std::string DataFile(const char* name);
// The file's bytes; "<missing>" when it cannot be opened.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);
// The process identifier as trace lines show it.
std::string HexProcessId(DWORD processId = ::GetCurrentProcessId());

// A code the toolbar received, and whether the log mutex was free when it arrived.
struct ToolbarNotice {
    LPARAM code;
    bool logMutexFree;
};

// A browser frame with a toolbar-class child, served by a thread of its own, as another
// browser window would be. The toolbar records every NotifyMsg and tries the log mutex
// from its own thread at that moment.
class RecordingToolbar {
public:
    RecordingToolbar();
    ~RecordingToolbar();
    RecordingToolbar(const RecordingToolbar&) = delete;
    RecordingToolbar& operator=(const RecordingToolbar&) = delete;

    // The notices received so far (the sends are synchronous, so a notification has been
    // recorded by the time the call that made it returns).
    std::vector<ToolbarNotice> Notices() const;

private:
    std::thread m_thread;
    winlib::KernelHandle m_ready;
    DWORD m_threadId = 0;
};

// Another thread that holds the log mutex from construction until destruction, or at most
// the limit: a browser process that hangs inside a log or trace step.
class MutexHolder {
public:
    explicit MutexHolder(DWORD limitMs);
    ~MutexHolder();
    MutexHolder(const MutexHolder&) = delete;
    MutexHolder& operator=(const MutexHolder&) = delete;

private:
    winlib::KernelHandle m_held;
    winlib::KernelHandle m_release;
    std::thread m_thread;
};

// This test program started again with "--child" and the arguments (a role of main.cpp).
class ChildProcess {
public:
    explicit ChildProcess(const std::string& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return static_cast<bool>(m_process); }
    DWORD Id() const { return m_dwProcessId; }
    // Serves the calling thread's messages while waiting; the exit code, or -1 on time-out.
    DWORD Wait(DWORD limitMs);

private:
    winlib::KernelHandle m_process;
    DWORD m_dwProcessId = 0;
};

} // namespace test
