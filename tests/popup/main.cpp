// The test program, and the child roles it plays when a test starts it again as another
// process: "--child <role> <arguments>".
#include "foundation/names.h"
#include "foundation/settings.h"
#include "foundation/sp_mutex.h"
#include "popup/decision/popup_category.h"
#include "popup/lists/list_lock_file.h"
#include "popup/lists/site_lists.h"
#include "popup/lists/user_entry_addition.h"
#include "winlib/handles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

// add-allow ENTRY: another browser process adds an entry to its allow list the way the
// add-site dialog does, which saves the file and tells every toolbar.
int AddToAllowList(const char* entry)
{
    CreateSiteLists();
    const bool added = AddUserEntry(nullptr, *ProcessSiteList(SiteListKind::Allow),
                                    *ProcessSiteList(SiteListKind::Block), entry, kCategoryAutomatic);
    DestroySiteLists();
    return added ? 0 : 2;
}

// save-block ENTRY: another process appends an entry to the configured block list file
// and saves it, without telling anybody.
int SaveToBlockList(const char* entry)
{
    CSiteList list(SiteListKind::Block);
    if (!list.Load(false))
        return 2;
    int index;
    list.Add(entry, kCategoryAutomatic, index);
    return index >= 0 && list.Save(false) ? 0 : 3;
}

// hold-lock LISTPATH EVENT MS: another machine's copy holds the list's lock file for MS
// milliseconds; EVENT is set once it holds it.
int HoldLockFile(const char* listPath, const char* eventName, const char* milliseconds)
{
    const std::string lockPath = std::string(listPath) + ".lock";
    winlib::FileHandle lock(::CreateFileA(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!lock)
        return 2;
    const winlib::KernelHandle held(::OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName));
    if (!held)
        return 3;
    ::SetEvent(held.get());
    ::Sleep(static_cast<DWORD>(std::strtoul(milliseconds, nullptr, 10)));
    lock.reset();
    ::DeleteFileA(lockPath.c_str());
    return 0;
}

// hold-file PATH EVENT MS: the administrator's tool has the file open, sharing nothing,
// for MS milliseconds; EVENT is set once it has it.
int HoldFile(const char* path, const char* eventName, const char* milliseconds)
{
    winlib::FileHandle file(
        ::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return 2;
    const winlib::KernelHandle held(::OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName));
    if (!held)
        return 3;
    ::SetEvent(held.get());
    ::Sleep(static_cast<DWORD>(std::strtoul(milliseconds, nullptr, 10)));
    return 0;
}

// serve-broken-list PIPE EVENT: the administrator's list comes from a server that stops
// answering half-way through it, as a share can. The list is the named pipe PIPE, which
// hands out the start of a list and then breaks the connection; beside it a pipe
// PIPE.lock takes the place of the lock file. EVENT is set once both wait for a reader.
int ServeBrokenList(const char* pipePath, const char* eventName)
{
    const std::string lockPath = std::string(pipePath) + ".lock";
    const winlib::FileHandle lock(::CreateNamedPipeA(lockPath.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 4096,
                                                     4096, 0, nullptr));
    const winlib::FileHandle list(::CreateNamedPipeA(pipePath, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 4096, 4096,
                                                     0, nullptr));
    const winlib::KernelHandle waiting(::OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName));
    if (!lock || !list || !waiting || !::SetEvent(waiting.get()))
        return 2;
    if (!::ConnectNamedPipe(list.get(), nullptr) && ::GetLastError() != ERROR_PIPE_CONNECTED)
        return 3;
    const char start[] = "{Other}\nbroken.test\n";
    DWORD written = 0;
    if (!::WriteFile(list.get(), start, sizeof start - 1, &written, nullptr))
        return 4;
    ::Sleep(300);
    ::DisconnectNamedPipe(list.get());
    return 0;
}

// take-lock LISTPATH EVENT: a browser takes the list's lock file as a save does and
// sets EVENT, then stays inside its save until it is killed.
int TakeLockFile(const char* listPath, const char* eventName)
{
    CListLockFile lock;
    if (!lock.Acquire(listPath))
        return 2;
    const winlib::KernelHandle taken(::OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName));
    if (!taken)
        return 3;
    ::SetEvent(taken.get());
    ::Sleep(INFINITE);
    return 0;
}

// hold-list-mutex EVENT MS: a browser process holds the list mutex for MS milliseconds (a
// list file on a share that does not answer); EVENT is set once it has it.
int HoldListMutex(const char* eventName, const char* milliseconds)
{
    CSPMutex mutex(names::kListMutex);
    if (!mutex.Lock())
        return 2;
    const winlib::KernelHandle held(::OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName));
    if (!held)
        return 3;
    ::SetEvent(held.get());
    ::Sleep(static_cast<DWORD>(std::strtoul(milliseconds, nullptr, 10)));
    mutex.Unlock();
    return 0;
}

constexpr DWORD kStartLimitMs = 60000;

// Releases the named semaphore once and waits for the named event: the start line of the
// processes of one test.
bool AtTheStart(const char* goEvent, const char* readySemaphore)
{
    const winlib::KernelHandle go(::OpenEventA(SYNCHRONIZE, FALSE, goEvent));
    const winlib::KernelHandle ready(::OpenSemaphoreA(SEMAPHORE_MODIFY_STATE, FALSE, readySemaphore));
    return go && ready && ::ReleaseSemaphore(ready.get(), 1, nullptr) &&
           ::WaitForSingleObject(go.get(), kStartLimitMs) == WAIT_OBJECT_0;
}

// add-many TAG COUNT GO READY: another browser process adds COUNT sites to its allow list
// the way the add-site dialog does, one after the other, all starting at the same moment
// as the other processes of the test.
int AddManyToAllowList(const std::string& tag, int count, const char* goEvent, const char* readySemaphore)
{
    if (!AtTheStart(goEvent, readySemaphore))
        return 2;
    CreateSiteLists();
    int refused = 0;
    for (int i = 0; i < count; ++i) {
        if (!AddUserEntry(nullptr, *ProcessSiteList(SiteListKind::Allow), *ProcessSiteList(SiteListKind::Block),
                          tag + std::to_string(i) + ".stress.test", kCategoryAutomatic))
            ++refused;
    }
    DestroySiteLists();
    return refused == 0 ? 0 : 3;
}

// reload-allow GO READY STOP: another browser process loads its allow list again and again
// until STOP is set. Exit code 0 when every load succeeded and gave distinct entries, never
// fewer than the load before.
int ReloadAllowList(const char* goEvent, const char* readySemaphore, const char* stopEvent)
{
    const winlib::KernelHandle stop(::OpenEventA(SYNCHRONIZE, FALSE, stopEvent));
    if (!stop || !AtTheStart(goEvent, readySemaphore))
        return 2;
    CSiteList list(SiteListKind::Allow);
    size_t before = 0;
    do {
        if (!list.Load(true))
            return 3;
        const std::vector<std::string> entries = list.Entries(ListSection::Popup);
        if (std::set<std::string>(entries.begin(), entries.end()).size() != entries.size() || entries.size() < before)
            return 4;
        before = entries.size();
    } while (::WaitForSingleObject(stop.get(), 0) == WAIT_TIMEOUT);
    return 0;
}

int RunChildRole(int argc, char** argv)
{
    const std::string role = argv[2];
    if (role == "add-allow" && argc == 4)
        return AddToAllowList(argv[3]);
    if (role == "save-block" && argc == 4)
        return SaveToBlockList(argv[3]);
    if (role == "hold-lock" && argc == 6)
        return HoldLockFile(argv[3], argv[4], argv[5]);
    if (role == "hold-file" && argc == 6)
        return HoldFile(argv[3], argv[4], argv[5]);
    if (role == "serve-broken-list" && argc == 5)
        return ServeBrokenList(argv[3], argv[4]);
    if (role == "take-lock" && argc == 5)
        return TakeLockFile(argv[3], argv[4]);
    if (role == "add-many" && argc == 7)
        return AddManyToAllowList(argv[3], std::atoi(argv[4]), argv[5], argv[6]);
    if (role == "reload-allow" && argc == 6)
        return ReloadAllowList(argv[3], argv[4], argv[5]);
    if (role == "hold-list-mutex" && argc == 5)
        return HoldListMutex(argv[3], argv[4]);
    return 100;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return RunChildRole(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
