/*
 * Plays the other processes of the multi-process tests. RunPeerChild picks a role by name and
 * argument count, and the role's result becomes the process exit code, the only report the parent
 * gets. Named events tie the processes together: the parent creates them first, because the
 * children only open them.
 */
#include "peer_children.h"

#include "adwarden_dll_path.h"
#include "browser_frame.h"
#include "foundation/notify.h"
#include "winlib/handles.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Ends a child whose parent never gives the signal, so it cannot linger for ever.
constexpr DWORD kStartLimitMs = 60000;

// False both when the event does not exist and when the wait times out. The caller must not start
// its work then, as it would no longer coincide with the other processes.
bool WaitForGo(const char* goEvent)
{
    const winlib::KernelHandle go(::OpenEventA(SYNCHRONIZE, FALSE, goEvent));
    return go && ::WaitForSingleObject(go.get(), kStartLimitMs) == WAIT_OBJECT_0;
}

int HangWithToolbar(const char* readyEvent)
{
    // The frame must exist before the event is set: the parent starts sending as soon as it is
    // told, and would otherwise find no hung toolbar.
    if (!CreateBrowserFrame())
        return 2;
    const winlib::KernelHandle ready(::OpenEventA(EVENT_MODIFY_STATE, FALSE, readyEvent));
    if (!ready || !::SetEvent(ready.get()))
        return 3;
    ::Sleep(INFINITE);
    return 0;
}

int NotifyEveryCode(const char* goEvent)
{
    if (!WaitForGo(goEvent))
        return 2;
    // Counts through the enumerators as integers, so the codes between the first and the last must
    // stay contiguous.
    for (int code = kNotifyReloadBlockList; code <= kNotifyLogChanged; ++code)
        NotifyInstances(static_cast<NotifyCode>(code));
    return 0;
}

// Shared by all threads and owned by LoadInThreads, whose locals the pointers refer to. It stays
// valid because that function waits for the threads before it returns.
struct LoadWork {
    const std::string* path;
    int rounds;
    const char* goEvent;
    std::atomic<int>* failures;
};

DWORD WINAPI LoadAndFree(void* parameter)
{
    const LoadWork& work = *static_cast<const LoadWork*>(parameter);
    if (!WaitForGo(work.goEvent)) {
        ++*work.failures;
        return 0;
    }
    for (int i = 0; i < work.rounds; ++i) {
        // The handle's scope is one round, so the module is freed before the next load.
        const winlib::Library dll(::LoadLibraryA(work.path->c_str()));
        if (!dll || !::GetProcAddress(dll.get(), "DllCanUnloadNow"))
            ++*work.failures;
    }
    return 0;
}

int LoadInThreads(int threads, int rounds, const char* goEvent)
{
    const std::string path = AdwardenDllPath();
    std::atomic<int> failures{0};
    const LoadWork work{&path, rounds, goEvent, &failures};
    std::vector<HANDLE> handles;
    for (int i = 0; i < threads; ++i) {
        if (const HANDLE thread = ::CreateThread(nullptr, 0, LoadAndFree, const_cast<LoadWork*>(&work), 0, nullptr))
            handles.push_back(thread);
        else
            ++failures;
    }
    // A deadlock inside the loader keeps a thread for ever: the process then reports it
    // and leaves, and a process that cannot even leave is ended by the test.
    const DWORD waited = ::WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), TRUE, 120000);
    if (waited == WAIT_TIMEOUT)
        ::TerminateProcess(::GetCurrentProcess(), 3);
    for (const HANDLE thread : handles)
        ::CloseHandle(thread);
    return failures == 0 ? 0 : 4;
}

} // namespace

int RunPeerChild(int argc, char** argv)
{
    const std::string role = argc > 0 ? argv[0] : "";
    if (role == "hung-toolbar" && argc == 2)
        return HangWithToolbar(argv[1]);
    if (role == "notify-codes" && argc == 2)
        return NotifyEveryCode(argv[1]);
    if (role == "load-dll" && argc == 4)
        return LoadInThreads(std::atoi(argv[1]), std::atoi(argv[2]), argv[3]);
    // Differs from the codes of the roles, so a mistyped command line is not taken for a failed
    // role.
    return 100;
}
