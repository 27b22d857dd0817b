// Helpers of the popup tests: clean settings and list files, message boxes answered from
// another thread, a toolbar-class window that reloads lists as a toolbar does, and child
// processes of this test program.
#pragma once

#include "support/child_process.h"
#include "support/data_files.h"
#include "support/settings_writers.h"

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

// A scratch folder of the test program (ends in "\"), created when missing; stands in for
// the administrator's shared location.
std::string SharedFolder();

// A message box seen by the answerer.
struct SeenMessageBox {
    std::string caption;
    std::string text;
    bool hasYes = false, hasNo = false, hasCancel = false;
    bool listMutexFree = false; // another thread could take the list mutex while it was up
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

} // namespace test
