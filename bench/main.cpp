// The add-on's benchmarks, run under Wine in a prefix of their own. Each reports its time
// and the registry calls it makes; scripts/bench-report turns the times into ratios to the
// baselines of the same run.
#include "registry_calls.h"

#include "foundation/names.h"
#include "foundation/settings.h"

#include <benchmark/benchmark.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (!CountRegistryCalls()) {
        std::fprintf(stderr, "the registry functions are not in the import table\n");
        return 1;
    }
    // Every setting at its default, as on a fresh installation.
    DeleteRegTree(HKEY_CURRENT_USER, names::kSettingsKey);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
