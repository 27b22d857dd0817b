#include "child_roles.h"

#include "foundation/trace.h"
#include "foundation/trace_file.h"
#include "popup/decision/log_file.h"
#include "popup/decision/popup_category.h"
#include "winlib/handles.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

constexpr DWORD kStartLimitMs = 30000;

int AppendConcurrently(const std::string& tag, int records, int lines, const char* goEvent,
                       const char* readySemaphore)
{
    const winlib::KernelHandle go(::OpenEventA(SYNCHRONIZE, FALSE, goEvent));
    const winlib::KernelHandle ready(::OpenSemaphoreA(SEMAPHORE_MODIFY_STATE, FALSE, readySemaphore));
    if (!go || !ready || !::ReleaseSemaphore(ready.get(), 1, nullptr) ||
        ::WaitForSingleObject(go.get(), kStartLimitMs) != WAIT_OBJECT_0)
        return 2;
    CLogFile log;
    const std::string origin = "http://origin.example/" + tag;
    // Two bursts, so that both processes are inside the same file at the same moment (mixed
    // in one loop, the log's longer steps would keep them out of step).
    for (int i = 0; i < lines; ++i)
        Trace("%s", ChildTraceLine(tag, static_cast<unsigned>(::GetCurrentProcessId()), i).c_str());
    for (int i = 0; i < records; ++i)
        log.AddEntry(kCategoryAutomatic, origin, ChildDestination(tag, i), 0, 0);
    return 0;
}

// The records of one read: each an "append" child's, and each child's in the order it added
// them, none left out between.
bool WholeAndInOrder(const std::vector<CLogFileRecord>& records)
{
    const std::string origin = "http://origin.example/";
    std::map<std::string, int> nextOf;
    for (const CLogFileRecord& record : records) {
        if (record.origin.compare(0, origin.size(), origin) != 0 || record.category != "Automatic" ||
            record.width != "00000000" || record.height != "00000000" || record.time.empty())
            return false;
        const std::string tag = record.origin.substr(origin.size());
        const std::string prefix = ChildDestination(tag, 0);
        const std::string first = prefix.substr(0, prefix.size() - 1);
        if (record.destination.compare(0, first.size(), first) != 0)
            return false;
        const int index = std::atoi(record.destination.c_str() + first.size());
        if (record.destination != ChildDestination(tag, index))
            return false;
        const auto next = nextOf.find(tag);
        if (next != nextOf.end() && next->second != index)
            return false;
        nextOf[tag] = index + 1;
    }
    return true;
}

int ReadNewestConcurrently(size_t count, const char* goEvent, const char* readySemaphore, const char* stopEvent)
{
    const winlib::KernelHandle go(::OpenEventA(SYNCHRONIZE, FALSE, goEvent));
    const winlib::KernelHandle stop(::OpenEventA(SYNCHRONIZE, FALSE, stopEvent));
    const winlib::KernelHandle ready(::OpenSemaphoreA(SEMAPHORE_MODIFY_STATE, FALSE, readySemaphore));
    if (!go || !stop || !ready || !::ReleaseSemaphore(ready.get(), 1, nullptr) ||
        ::WaitForSingleObject(go.get(), kStartLimitMs) != WAIT_OBJECT_0)
        return 2;
    CLogFile log;
    std::vector<CLogFileRecord> records;
    do {
        if (!log.ReadEntries(count, records) || records.size() > count)
            return 3;
        if (!WholeAndInOrder(records))
            return 4;
    } while (::WaitForSingleObject(stop.get(), 0) == WAIT_TIMEOUT);
    return 0;
}

#if defined(__x86_64__)
// A Linux system call made directly: under Wine a Windows program is a Linux process.
long long LinuxSyscall(long long number, long long a, long long b, long long c, long long d)
{
    long long result;
    register long long r10 asm("r10") = d;
    asm volatile("syscall" : "=a"(result) : "a"(number), "D"(a), "S"(b), "d"(c), "r"(r10) : "rcx", "r11", "memory");
    return result;
}
#endif

// Files of this process may grow to bytes and no further, as on a volume that is full
// then: a write across the limit stops there and says how much it wrote, the next one
// fails. Asks the kernel for RLIMIT_FSIZE and to ignore SIGXFSZ, which would otherwise end
// the process at the first write past the limit.
bool LimitFileSize(unsigned long long bytes)
{
#if defined(__x86_64__)
    constexpr long long kRtSigaction = 13, kSetRlimit = 160, kSigXfsz = 25, kRlimitFsize = 1;
    struct {
        unsigned long long handler, flags, restorer, mask;
    } ignore = {1 /* SIG_IGN */, 0, 0, 0};
    const unsigned long long limit[2] = {bytes, bytes};
    return RunsUnderWine() &&
           LinuxSyscall(kRtSigaction, kSigXfsz, reinterpret_cast<long long>(&ignore), 0, sizeof ignore.mask) == 0 &&
           LinuxSyscall(kSetRlimit, kRlimitFsize, reinterpret_cast<long long>(limit), 0, 0) == 0;
#else
    (void)bytes;
    return false;
#endif
}

int AppendWithinLimit(unsigned long long bytes, const std::string& destination)
{
    if (!LimitFileSize(bytes))
        return 2;
    CLogFile log;
    log.AddEntry(kCategoryAutomatic, "http://origin.example/", destination, 0, 0);
    return 0;
}

// The module ends its trace first at detach: whatever is traced afterwards is dropped.
int EndTrace()
{
    Trace("before the end\r\n");
    EndProcessTraceFile();
    Trace("after the end\r\n");
    TraceAt(1, "after the end\r\n");
    return ProcessTraceFile() == nullptr ? 0 : 3;
}

} // namespace

std::string ChildDestination(const std::string& tag, int index)
{
    return "http://dest.example/" + tag + "/" + std::to_string(index);
}

std::string ChildTraceLine(const std::string& tag, unsigned processId, int index)
{
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "%s %x line %d ", tag.c_str(), processId, index);
    return prefix + std::string(300, static_cast<char>('a' + index % 26)) + "\r\n";
}

bool RunsUnderWine()
{
    const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

int RunChildRole(int argc, char** argv)
{
    const std::string role = argv[0];
    if (role == "append" && argc == 6)
        return AppendConcurrently(argv[1], std::atoi(argv[2]), std::atoi(argv[3]), argv[4], argv[5]);
    if (role == "read-newest" && argc == 5)
        return ReadNewestConcurrently(std::strtoul(argv[1], nullptr, 10), argv[2], argv[3], argv[4]);
    if (role == "end-trace" && argc == 1)
        return EndTrace();
    if (role == "append-limited" && argc == 3)
        return AppendWithinLimit(std::strtoull(argv[1], nullptr, 10), argv[2]);
    return 100;
}
