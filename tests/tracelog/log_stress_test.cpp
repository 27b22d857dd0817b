// Four browser processes fill the log past its limit while a fifth keeps reading it.
#include "tracelog_test_support.h"

#include "child_roles.h"
#include "popup/decision/log_file_format.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

class LogStress : public test::CleanTraceLogTest {};

TEST_F(LogStress, FourWritersAndAReaderLoseNothingBeyondTheLimit)
{
    constexpr int kRecords = 1000; // each
    constexpr DWORD kLimit = 500;  // so compaction runs all the way
    const char* const tags[] = {"A", "B", "C", "D"};
    test::SetSettingDword(HKEY_CURRENT_USER, "LogFileCount", kLimit);
    const winlib::KernelHandle go(::CreateEventA(nullptr, TRUE, FALSE, "LogStressGo"));
    const winlib::KernelHandle stop(::CreateEventA(nullptr, TRUE, FALSE, "LogStressStop"));
    const winlib::KernelHandle ready(::CreateSemaphoreA(nullptr, 0, 5, "LogStressReady"));
    ASSERT_TRUE(go && stop && ready);

    std::vector<std::unique_ptr<test::ChildProcess>> writers;
    for (const char* tag : tags) {
        writers.push_back(std::make_unique<test::ChildProcess>(std::string("--child append ") + tag + " " +
                                                               std::to_string(kRecords) + " 0 LogStressGo LogStressReady"));
        ASSERT_TRUE(writers.back()->Started());
    }
    test::ChildProcess reader("--child read-newest 20 LogStressGo LogStressReady LogStressStop");
    ASSERT_TRUE(reader.Started());
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(::WaitForSingleObject(ready.get(), 60000), WAIT_OBJECT_0);
    ::SetEvent(go.get());
    // Bounds that only a hang reaches.
    for (const auto& writer : writers)
        ASSERT_EQ(writer->Wait(300000), 0u);
    ::SetEvent(stop.get());
    EXPECT_EQ(reader.Wait(60000), 0u) << "3: a read failed, 4: a record read was not whole";

    // Whole records only, framed end to end, as many as the limit keeps.
    const std::string log = test::ReadBytes(test::DataFile("WardenLog.txt"));
    std::vector<std::string_view> bodies;
    ASSERT_TRUE(SplitLogFile(log, bodies));
    ASSERT_EQ(bodies.size(), kLimit);
    size_t framed = kLogRecordsOffset;
    for (const std::string_view body : bodies)
        framed += kLogNumberLine + body.size();
    EXPECT_EQ(framed, log.size());

    // Compaction drops the oldest only: of each writer whose records are left, an unbroken
    // run up to its last one, in its order.
    std::map<std::string, std::vector<std::string>> kept;
    for (const std::string_view body : bodies) {
        const CLogFileRecord record = DecodeLogRecord(body);
        const std::string tag = record.origin.substr(record.origin.size() - 1);
        kept[tag].push_back(record.destination);
    }
    for (const auto& [tag, destinations] : kept) {
        std::vector<std::string> expected;
        for (int i = kRecords - static_cast<int>(destinations.size()); i < kRecords; ++i)
            expected.push_back(ChildDestination(tag, i));
        EXPECT_EQ(destinations, expected) << "writer " << tag;
    }
}

} // namespace
