// Three browser processes add sites to the allow list while a fourth keeps loading it.
#include "support/child_process.h"
#include "support/clean_lists.h"
#include "support/data_files.h"

#include "popup/lists/list_file_format.h"
#include "popup/lists/site_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class SiteListStress : public test::CleanListsTest {};

TEST_F(SiteListStress, ThreeWritersAndAReaderLoseAndDoubleNothing)
{
    constexpr int kSites = 100; // each
    const std::string tags[] = {"a", "b", "c"};
    // Manual-reset events stay set once signalled, so a single SetEvent reaches all four children,
    // even one that begins its wait late. An auto-reset event would let just one of them go.
    const winlib::KernelHandle go(::CreateEventA(nullptr, TRUE, FALSE, "ListStressGo"));
    const winlib::KernelHandle stop(::CreateEventA(nullptr, TRUE, FALSE, "ListStressStop"));
    // Starts at 0 and can count to 4, one for each child: three writers and the reader.
    const winlib::KernelHandle ready(::CreateSemaphoreA(nullptr, 0, 4, "ListStressReady"));
    ASSERT_TRUE(go && stop && ready);

    std::vector<std::unique_ptr<test::ChildProcess>> writers;
    for (const std::string& tag : tags) {
        writers.push_back(std::make_unique<test::ChildProcess>("--child add-many " + tag + " " +
                                                               std::to_string(kSites) + " ListStressGo ListStressReady"));
        ASSERT_TRUE(writers.back()->Started());
    }
    test::ChildProcess reader("--child reload-allow ListStressGo ListStressReady ListStressStop");
    ASSERT_TRUE(reader.Started());
    // Each wait takes one count, so the go event is set only after the semaphore has been released
    // four times. Without this the first writer could be done before the last one has started, and
    // nothing would overlap.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(::WaitForSingleObject(ready.get(), 60000), WAIT_OBJECT_0);
    ::SetEvent(go.get());
    // Bounds that only a hang reaches.
    for (const auto& writer : writers)
        EXPECT_EQ(writer->Wait(300000), 0u) << "3: an addition was refused";
    ::SetEvent(stop.get());
    // The reader is waited for last because stop is set only after the writers have ended, which
    // keeps it loading through all the additions.
    EXPECT_EQ(reader.Wait(60000), 0u) << "3: a load failed, 4: doubled or lost entries";

    // 3 tags times 100 sites makes 300 names, from a0.stress.test to c99.stress.test. Both sides
    // are sorted because the writers' order in the file is arbitrary, and duplicates are kept, so
    // a lost entry and a doubled one both break the comparison.
    std::vector<std::string> expected;
    for (const std::string& tag : tags) {
        for (int i = 0; i < kSites; ++i)
            expected.push_back(tag + std::to_string(i) + ".stress.test");
    }
    std::sort(expected.begin(), expected.end());
    // The file as a reader in text mode sees it.
    std::string text = test::ReadBytes(test::DataFile("Allow.npp"));
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    std::vector<std::string> inFile;
    for (const ListFileEntry& entry : ListFileEntries(text)) {
        EXPECT_EQ(entry.section, ListSection::Popup) << entry.text;
        inFile.push_back(entry.text);
    }
    std::sort(inFile.begin(), inFile.end());
    EXPECT_EQ(inFile, expected);
}

} // namespace
