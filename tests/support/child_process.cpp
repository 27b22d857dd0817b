/*
 * Runs this same program as a child process and waits for it without letting the calling thread
 * stop serving its windows. RunChild combines start and wait; both rely on WaitServingMessages,
 * which alternates between waiting and emptying the message queue.
 */
#include "support/child_process.h"

namespace test {

namespace {

std::string ThisProgram()
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

} // namespace

ChildProcess::ChildProcess(const std::string& arguments)
{
    // The quotes keep a program path with spaces together as the child's first argument.
    std::string commandLine = "\"" + ThisProgram() + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return;
    ::CloseHandle(info.hThread);
    // Reached only when the process was created; after a failure the handle stays empty and
    // Started() is false.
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
    if (!m_process || !WaitServingMessages(m_process.get(), limitMs))
        return static_cast<DWORD>(-1);
    DWORD code = static_cast<DWORD>(-1);
    ::GetExitCodeProcess(m_process.get(), &code);
    return code;
}

void ChildProcess::Kill()
{
    if (!m_process)
        return;
    ::TerminateProcess(m_process.get(), 9);
    ::WaitForSingleObject(m_process.get(), INFINITE);
}

DWORD RunChild(const std::string& arguments, DWORD limitMs)
{
    ChildProcess child(arguments);
    return child.Started() ? child.Wait(limitMs) : static_cast<DWORD>(-1);
}

bool WaitServingMessages(HANDLE handle, DWORD limitMs)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        // Unsigned subtraction stays right when the tick count wraps: a start of 0xFFFFFFF0 and a
        // tick of 0x10 give 32.
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= limitMs)
            return false;
        const DWORD wait = ::MsgWaitForMultipleObjects(1, &handle, FALSE, limitMs - elapsed, QS_ALLINPUT);
        if (wait == WAIT_OBJECT_0)
            return true;
        // WAIT_OBJECT_0 + 1 means that messages have arrived; a time-out or an error ends the
        // wait.
        if (wait != WAIT_OBJECT_0 + 1)
            return false;
        MSG msg;
        // The queue is emptied completely, because the next wait wakes only for newly arrived
        // messages.
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

} // namespace test
