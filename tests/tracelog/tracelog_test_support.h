// Helpers of the trace and log tests: clean settings and data files, raw file bytes, a
// toolbar that records what it is told, and copies of this test program run as other
// browser processes.
#pragma once

#include "support/child_process.h"
#include "support/data_files.h"
#include "support/settings_writers.h"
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

} // namespace test
