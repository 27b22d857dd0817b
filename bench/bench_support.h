// What every benchmark of the add-on reports besides its time.
#pragma once

#include "registry_calls.h"

#include <benchmark/benchmark.h>

// Counts the registry calls made while it lives and reports them per iteration of the
// benchmark: "reads" (settings keys opened) and "queries" (values queried).
class RegistryCallReport {
public:
    explicit RegistryCallReport(benchmark::State& state) : m_state(state), m_before(RegistryCallsSoFar()) {}
    ~RegistryCallReport()
    {
        const RegistryCalls after = RegistryCallsSoFar();
        const double iterations = static_cast<double>(m_state.iterations());
        m_state.counters["reads"] = (after.opens - m_before.opens) / iterations;
        m_state.counters["queries"] = (after.queries - m_before.queries) / iterations;
    }
    RegistryCallReport(const RegistryCallReport&) = delete;
    RegistryCallReport& operator=(const RegistryCallReport&) = delete;

private:
    benchmark::State& m_state;
    const RegistryCalls m_before;
};
