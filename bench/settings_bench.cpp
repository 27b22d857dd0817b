// The baseline of every ratio: one setting read the way the settings store reads it (open
// the key, query the value, close the key); and a trace line while tracing is off, which
// the add-on writes at every decision.
#include "bench_support.h"

#include "foundation/settings.h"
#include "foundation/trace.h"

namespace {

void RegistryRead(benchmark::State& state)
{
    WriteSettingDword(setting::Query.name, 0); // the popup mode "allow", as most users have it
    const RegistryCallReport report(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSetting(setting::Query));
}
BENCHMARK(RegistryRead);

void TraceWhileOff(benchmark::State& state)
{
    DeleteSetting(setting::Logging.name);
    const RegistryCallReport report(state);
    for (auto _ : state)
        Trace("(NW) %x %s %s\r\n", 0x1234u, "http://www.opener.example/page.html", "http://ads.example/popup.html");
}
BENCHMARK(TraceWhileOff);

} // namespace
