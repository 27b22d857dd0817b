// Adding a record to the suppressed-popup log while it already holds 1, 10, one less than
// LogFileCount and LogFileCount records. Below the limit an addition appends; at the
// limit it is followed by the compaction that drops the oldest record.
#include "bench_support.h"

#include "foundation/notify.h"
#include "foundation/settings.h"
#include "popup/decision/log_file.h"
#include "popup/decision/log_file_format.h"
#include "popup/decision/popup_category.h"
#include "winlib/window_enum.h"

#include <windows.h>

#include <string>

namespace {

std::string LogOf(DWORD records)
{
    std::string log = LogNumberLine(kLogVersion) + LogNumberLine(records);
    for (DWORD i = 0; i < records; ++i)
        log += EncodeLogRecord(1765800000 + i, "Automatic", "http://www.opener.example/page.html",
                               "http://ads.example/popup/" + std::to_string(i), 0, 0);
    return log;
}

void Put(const std::string& path, const std::string& bytes)
{
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
}

void LogAppend(benchmark::State& state)
{
    const std::string path = CLogFile::LogFilePath(false);
    const std::string before = LogOf(static_cast<DWORD>(state.range(0)));
    CLogFile log;
    const RegistryCallReport report(state);
    for (auto _ : state) {
        state.PauseTiming();
        Put(path, before);
        state.ResumeTiming();
        log.AddEntry(kCategoryAutomatic, "http://www.opener.example/page.html", "http://ads.example/popup.html", 0, 0);
    }
}
constexpr long kLimit = setting::LogFileCount.defaultValue;
BENCHMARK(LogAppend)->Arg(1)->Arg(10)->Arg(kLimit - 1)->Arg(kLimit);

// What every addition ends with: telling the toolbar of every browser window, found by a
// walk of each top-level window's children.
void LogChangedNotice(benchmark::State& state)
{
    const RegistryCallReport report(state);
    for (auto _ : state)
        NotifyInstances(kNotifyLogChanged);
}
BENCHMARK(LogChangedNotice);

// The floor of that notice: the walk of the top-level windows alone, asking nothing of them.
void TopLevelWindowWalk(benchmark::State& state)
{
    long windows = 0;
    for (auto _ : state) {
        windows = 0;
        winlib::ForEachTopLevelWindow([&](HWND) {
            ++windows;
            return true;
        });
    }
    state.counters["windows"] = static_cast<double>(windows);
}
BENCHMARK(TopLevelWindowWalk);

} // namespace
