#include "child_roles.h"

#include "foundation/trace.h"
#include "foundation/trace_file.h"
#include "popup/decision/log_file.h"
#include "popup/decision/popup_category.h"
#include "winlib/handles.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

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

int RunChildRole(int argc, char** argv)
{
    const std::string role = argv[0];
    if (role == "append" && argc == 6)
        return AppendConcurrently(argv[1], std::atoi(argv[2]), std::atoi(argv[3]), argv[4], argv[5]);
    if (role == "end-trace" && argc == 1)
        return EndTrace();
    return 100;
}
