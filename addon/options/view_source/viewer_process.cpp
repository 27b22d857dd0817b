#include "options/view_source/viewer_process.h"

#include "foundation/utilities.h"
#include "options/view_source/source_addresses.h"
#include "winlib/handles.h"

#include <windows.h>

#include <optional>

namespace {

// The viewer's start-up, ticked out so that this thread's windows stay painted meanwhile.
constexpr int kSettleTicks = 11;
constexpr DWORD kSettleTickMs = 100;

// The process's handles, closed once started; false when it could not be.
bool Run(std::string commandLine, DWORD flags, bool terminate)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup,
                          &started))
        return false;
    const winlib::KernelHandle process(started.hProcess);
    const winlib::KernelHandle thread(started.hThread);
    if (terminate)
        ::TerminateProcess(process.get(), 0);
    return true;
}

} // namespace

bool StartViewer(const std::string& program, const std::string& file)
{
    const std::optional<std::string> commandLine = ViewerCommandLine(program, file);
    if (!commandLine || !Run(*commandLine, 0, false))
        return false;
    LetViewerSettle();
    return true;
}

void LetViewerSettle()
{
    for (int tick = 0; tick < kSettleTicks; ++tick)
        PumpAndSleep(kSettleTickMs);
}

bool CanStartProgram(const std::string& program)
{
    const std::optional<std::string> commandLine = QuotedProgram(program);
    return commandLine && Run(*commandLine, CREATE_SUSPENDED, true);
}
