// The suppressed-popup log: any bytes read without harm, damage is told apart from a whole
// log, compaction keeps the newest records, and what is appended reads back.
#include "fuzz_check.h"
#include "popup/decision/log_file_format.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> Copies(const std::vector<std::string_view>& bodies)
{
    return std::vector<std::string>(bodies.begin(), bodies.end());
}

// A log as another browser may have left it: whole or damaged, of any version.
void ReadLog(std::string_view log, DWORD limit)
{
    std::vector<std::string_view> bodies;
    const bool whole = SplitLogFile(log, bodies);
    const DWORD counted = ParseLogNumber(log.substr(std::min(log.size(), kLogCountOffset)));
    FUZZ_CHECK(!whole || bodies.size() == counted);

    const LogAppendPoint point = FindLogAppendPoint(log);
    FUZZ_CHECK(point.offset >= kLogRecordsOffset);
    FUZZ_CHECK(point.records <= counted);
    FUZZ_CHECK(point.offset == kLogRecordsOffset || point.offset <= log.size());
    FUZZ_CHECK(!whole || point.records == counted);

    const std::optional<std::string> compacted = CompactLog(log, limit);
    FUZZ_CHECK(compacted.has_value() == whole);
    if (!compacted)
        return;
    std::vector<std::string_view> kept;
    FUZZ_CHECK(SplitLogFile(*compacted, kept));
    FUZZ_CHECK(kept.size() == std::min<size_t>(bodies.size(), limit));
    FUZZ_CHECK(ParseLogNumber(*compacted) >= kLogVersion);
    FUZZ_CHECK(CompactLog(*compacted, limit) == compacted);
    if (ParseLogNumber(log) >= kLogVersion) {
        const std::vector<std::string> newest(bodies.end() - kept.size(), bodies.end());
        FUZZ_CHECK(Copies(kept) == newest);
    }

    // The next record goes after the last one counted, whatever lies beyond it.
    if (log.size() < kLogRecordsOffset)
        return;
    const std::string record = EncodeLogRecord(1, "Automatic", "http://o/", "http://d/", 1, 2);
    std::string appended(log.substr(0, point.offset));
    appended.replace(kLogCountOffset, kLogNumberLine, LogNumberLine(point.records + 1));
    appended += record;
    std::vector<std::string_view> after;
    FUZZ_CHECK(SplitLogFile(appended, after));
    FUZZ_CHECK(after.size() == point.records + 1);
    FUZZ_CHECK(std::string_view(record).substr(kLogNumberLine) == after.back());
}

// A record made here reads back field by field; an address cannot break it apart.
void WriteRecord(FuzzedDataProvider& data)
{
    const long long time = data.ConsumeIntegral<long long>();
    const DWORD width = data.ConsumeIntegral<DWORD>();
    const DWORD height = data.ConsumeIntegral<DWORD>();
    const std::string origin = data.ConsumeRandomLengthString(4096);
    const std::string destination = data.ConsumeRandomLengthString(4096);
    const std::string category = "Automatic";

    const std::string record = EncodeLogRecord(time, category, origin, destination, width, height);
    const std::string log = LogNumberLine(kLogVersion) + LogNumberLine(1) + record;
    std::vector<std::string_view> bodies;
    FUZZ_CHECK(SplitLogFile(log, bodies));
    FUZZ_CHECK(bodies.size() == 1);
    const CLogFileRecord read = DecodeLogRecord(bodies[0]);
    FUZZ_CHECK(read.time == std::to_string(time));
    FUZZ_CHECK(read.category == category);
    FUZZ_CHECK(read.origin == LogAddress(origin));
    FUZZ_CHECK(read.destination == LogAddress(destination));
    // At least 8 digits: a size beyond 99,999,999 (a page may ask for any) takes more.
    FUZZ_CHECK(ParseLogNumber(read.width) == width && read.width.size() >= kLogNumberLine - 2);
    FUZZ_CHECK(ParseLogNumber(read.height) == height && read.height.size() >= kLogNumberLine - 2);

    // Any byte of it changed or cut off is either still a log of one record or told as damage.
    if (data.remaining_bytes() == 0)
        return;
    std::string damaged = log;
    const size_t at = data.ConsumeIntegralInRange<size_t>(0, damaged.size() - 1);
    if (data.ConsumeBool())
        damaged[at] = static_cast<char>(data.ConsumeIntegral<std::uint8_t>());
    else
        damaged.resize(at);
    const bool whole = SplitLogFile(damaged, bodies);
    FUZZ_CHECK(!whole || bodies.size() == ParseLogNumber(damaged.substr(std::min(damaged.size(), kLogCountOffset))));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const DWORD limit = data.ConsumeIntegralInRange<DWORD>(0, 64);
    ReadLog(std::string_view(reinterpret_cast<const char*>(bytes), size), limit);
    WriteRecord(data);
    return 0;
}
