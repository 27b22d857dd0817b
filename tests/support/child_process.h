// Copies of the running test program started as other processes (each test program's
// main() picks the role they play from the arguments).
#pragma once

#include "winlib/handles.h"

#include <windows.h>

#include <string>

namespace test {

// This test program started again with the arguments.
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
    // Ends the child at once, as a crash would, and waits until it is gone.
    void Kill();

private:
    winlib::KernelHandle m_process;
    DWORD m_dwProcessId = 0;
};

// Starts this test program with the arguments and serves the calling thread's messages
// until the child ends or the limit passes. The child's exit code, or -1 on failure or
// time-out.
DWORD RunChild(const std::string& arguments, DWORD limitMs = 60000);

// Serves the calling thread's messages until the handle is signalled or the limit passes.
bool WaitServingMessages(HANDLE handle, DWORD limitMs);

} // namespace test
