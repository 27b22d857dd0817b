// Helpers of the popup tests: clean settings and list files, message boxes answered from
// another thread, a toolbar-class window that reloads lists as a toolbar does, and child
// processes of this test program.
#pragma once

#include "foundation/messages.h"
#include "winlib/handles.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

// Every test starts and ends without HKCU/HKLM "SOFTWARE\Adwarden", list files or trace.
class CleanListsTest : public testing::Test {
protected:
    void SetUp() override { Wipe(); }
    void TearDown() override { Wipe(); }

public:
    static void Wipe();
};

void SetSettingDword(HKEY root, const char* name, DWORD value);
void SetSettingString(const char* name, const std::string& value);

// The data folder's file of that name.
std::string DataFile(const char* name);
// A scratch folder of the test program (ends in "\"), created when missing; stands in for
// the administrator's shared location.
std::string SharedFolder();

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// A message box seen by the answerer.
struct SeenMessageBox {
    std::string caption;
    std::string text;
    bool hasYes = false, hasNo = false, hasCancel = false;
};

// While alive, answers every message box of this process with the given button and keeps
// what it saw.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(int answer);
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    std::vector<SeenMessageBox> Seen();

private:
    void Run();
    int m_answer;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<SeenMessageBox> m_seen;
    std::thread m_thread;
};

// A top-level window holding a child of the toolbar class, on the calling thread. Like a
// toolbar it reloads the process-wide list named by NotifyMsg code 1 or 2, and it keeps
// the codes it received.
class FakeToolbar {
public:
    FakeToolbar();
    ~FakeToolbar();
    FakeToolbar(const FakeToolbar&) = delete;
    FakeToolbar& operator=(const FakeToolbar&) = delete;

    std::vector<LPARAM> Codes() const;

private:
    HWND m_frame = nullptr;
};

// Starts this test program with the arguments (the first names a child role, see main.cpp)
// and serves the calling thread's messages until the child ends or the limit passes.
// The child's exit code, or -1 on failure or time-out.
DWORD RunChild(const std::string& arguments, DWORD limitMs = 60000);

// A started child process that the test waits for later.
class ChildProcess {
public:
    explicit ChildProcess(const std::string& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return static_cast<bool>(m_process); }
    // Serves messages while waiting; the exit code, or -1 on time-out.
    DWORD Wait(DWORD limitMs);

private:
    winlib::KernelHandle m_process;
};

// Serves the calling thread's messages until the handle is signalled or the limit passes.
bool WaitServingMessages(HANDLE handle, DWORD limitMs);

} // namespace test
