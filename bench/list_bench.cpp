// A list match against 1,000 allow-list entries of every kind (and against none and 100),
// for an address that none of them names: every pass of the match runs to the end. And the
// loading of a list file of 10, 100 and 1,000 such entries, and of 100 and 1,000 entries
// that all face the patterns' test.
#include "bench_support.h"

#include "popup/decision/popup_category.h"
#include "popup/lists/site_list.h"

#include <windows.h>

#include <string>

namespace {

void FillMixed(CSiteList& list, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        const std::string entries[] = {"http://site" + n + ".example/page.html", "host" + n + ".example",
                                       "*.domain" + n + ".example", "*word" + n + "*"};
        int index;
        list.Add(entries[i % 4], kCategoryAutomatic, index);
    }
}

void ListMatch(benchmark::State& state)
{
    CSiteList list(SiteListKind::Allow, ListStorage::MemoryOnly);
    FillMixed(list, static_cast<int>(state.range(0)));
    state.counters["entries"] = static_cast<double>(list.Entries(ListSection::Popup).size());
    const std::string address = "http://www.unlisted.example/some/path/index.html";
    const RegistryCallReport report(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(list.Match(address, kCategoryAutomatic));
}
// With no entries the match is the platform's part alone: the list mutex and the cracking
// of the address.
BENCHMARK(ListMatch)->Arg(0)->Arg(100)->Arg(1000);

// Addresses, every one of them taken apart and tested against the patterns kept before it
// when the list is read, and patterns that share letters with them.
void FillAddressesAndPatterns(CSiteList& list, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        const std::string entries[] = {"http://www.store" + n + ".com/", "*.cdn" + n + ".com",
                                       "http://news" + n + ".example.com/index.html", "*track" + n + "er*"};
        int index;
        list.Add(entries[i % 4], kCategoryAutomatic, index);
    }
}

void LoadFilled(benchmark::State& state, void (*fill)(CSiteList&, int))
{
    CSiteList filled(SiteListKind::Allow, ListStorage::MemoryOnly);
    fill(filled, static_cast<int>(state.range(0)));
    CSiteList list(SiteListKind::Allow);
    list.CopyFrom(filled);
    if (!list.Save(true)) {
        state.SkipWithError("the list file could not be written");
        return;
    }
    const RegistryCallReport report(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(list.Load(true));
    state.counters["entries"] = static_cast<double>(list.Entries(ListSection::Popup).size());
}

void ListLoad(benchmark::State& state)
{
    LoadFilled(state, FillMixed);
}
BENCHMARK(ListLoad)->Arg(10)->Arg(100)->Arg(1000);

void ListLoadAddressesAndPatterns(benchmark::State& state)
{
    LoadFilled(state, FillAddressesAndPatterns);
}
BENCHMARK(ListLoadAddressesAndPatterns)->Arg(100)->Arg(1000);

} // namespace
