/*
 * Runs a task on a new thread and waits for it while serving sent messages. The caller owns the
 * TaskState until the thread exists; from then on the thread owns it, and the result comes back as
 * the thread's exit code.
 */
#include "update/time_limited_task.h"

#include "foundation/utilities.h"
#include "winlib/handles.h"

#include <memory>
#include <objbase.h>

namespace {

constexpr int kCannotStart = 1;

struct TaskState {
    std::function<int()> task;
    HMODULE module = nullptr;
    int result = 0;
};

DWORD WINAPI TaskThread(void* parameter)
{
    std::unique_ptr<TaskState> state(static_cast<TaskState*>(parameter));
    const HMODULE module = state->module;
    const bool com = SUCCEEDED(::CoInitialize(nullptr));
    const int result = state->task();
    // The task and its captures go before COM is closed, as they may hold COM objects. The module
    // handle was copied out above because the state is gone when it is needed.
    state.reset();
    if (com)
        ::CoUninitialize();
    ::FreeLibraryAndExitThread(module, static_cast<DWORD>(result));
    return 0;
}

} // namespace

int RunWithTimeLimit(DWORD limitMs, std::function<int()> task, int timeoutResult)
{
    auto state = std::make_unique<TaskState>();
    state->task = std::move(task);
    const std::string path = ModuleFilePath();
    // Loading the module by its own path adds the reference that the thread gives up as it exits.
    state->module = path.empty() ? nullptr : ::LoadLibraryA(path.c_str());
    if (!state->module)
        return kCannotStart;
    const HMODULE module = state->module;
    const winlib::KernelHandle thread(::CreateThread(nullptr, 0, &TaskThread, state.get(), 0, nullptr));
    if (!thread) {
        ::FreeLibrary(module);
        return kCannotStart;
    }
    state.release(); // the thread's own now
    const HANDLE handle = thread.get();
    const DWORD start = ::GetTickCount();
    int result = timeoutResult;
    for (;;) {
        // Worked out anew each round, so messages do not extend the limit: 1200 ms into a limit of
        // 5000, the next wait is 3800.
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= limitMs)
            break;
        const DWORD wait = ::MsgWaitForMultipleObjects(1, &handle, FALSE, limitMs - elapsed, QS_SENDMESSAGE);
        if (wait == WAIT_OBJECT_0) {
            DWORD exitCode = 0;
            if (::GetExitCodeThread(handle, &exitCode))
                result = static_cast<int>(exitCode);
            break;
        }
        if (wait != WAIT_OBJECT_0 + 1)
            break;
        // Peeking delivers the sent messages, whose senders would otherwise stay blocked; nothing
        // is removed from the queue.
        MSG message;
        ::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    return result;
}
