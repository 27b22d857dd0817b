/*
 * Converts log records between text and fields, working on byte strings alone. Number lines and
 * framing sit at the bottom: encoding puts a length line before each body, and one shared walk
 * follows those lengths to find the bodies again. Reading and compacting demand that the walk
 * yields as many records as the count line says, while the append point settles for the intact
 * ones. The bodies are views into the caller's log bytes, so those bytes must outlive them.
 */
#include "popup/decision/log_file_format.h"

#include <cstdio>

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr size_t kDigits = kLogNumberLine - 2;
// Width and height of a record from before they were kept.
constexpr char kUnknownSize[] = "00000000\r\n";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The record's length line: exactly 8 digits, then CR LF.
bool IsLengthLine(std::string_view line)
{
    if (line.size() != kLogNumberLine || line.substr(kDigits) != kLineEnd)
        return false;
    for (size_t i = 0; i < kDigits; ++i) {
        if (!IsDigit(line[i]))
            return false;
    }
    return true;
}

// Gives an empty view when offset is at or past the end, where substr would throw for an offset
// beyond it. An empty or truncated log can thus be parsed without a size check first.
std::string_view Slice(std::string_view bytes, size_t offset, size_t length = std::string_view::npos)
{
    return offset < bytes.size() ? bytes.substr(offset, length) : std::string_view();
}

std::string FramedRecord(const std::string& body)
{
    return LogNumberLine(static_cast<DWORD>(body.size())) + body;
}

// Collects the bodies of up to count records, stopping at the first one that is cut short
// or damaged; the offset just after the last whole record.
size_t WalkLogRecords(std::string_view records, DWORD count, std::vector<std::string_view>& bodies)
{
    bodies.clear();
    size_t offset = 0;
    // The count comes from the file and may be far too large; the first missing length line ends
    // the loop, so it never sizes anything.
    for (DWORD i = 0; i < count; ++i) {
        const std::string_view lengthLine = Slice(records, offset, kLogNumberLine);
        if (!IsLengthLine(lengthLine))
            break;
        const size_t bodyOffset = offset + kLogNumberLine;
        const size_t length = ParseLogNumber(lengthLine);
        // A length line that passed the check is whole, so bodyOffset is at most records.size()
        // and the subtraction cannot wrap.
        if (records.size() - bodyOffset < length)
            break;
        const std::string_view body = records.substr(bodyOffset, length);
        if (body.size() < 2 || body.substr(body.size() - 2) != kLineEnd)
            break;
        bodies.push_back(body);
        // A record at offset 0 with length 60 has its body at 10 and puts the next record at 70.
        offset = bodyOffset + length;
    }
    return offset;
}

bool SplitLogRecords(std::string_view records, DWORD count, std::vector<std::string_view>& bodies)
{
    WalkLogRecords(records, count, bodies);
    return bodies.size() == count;
}

} // namespace

std::string LogNumberLine(DWORD value)
{
    char line[32];
    std::snprintf(line, sizeof line, "%08lu\r\n", static_cast<unsigned long>(value));
    return line;
}

DWORD ParseLogNumber(std::string_view bytes)
{
    // Ten digits at most keep the sum at or below 9,999,999,999, which 64 bits hold, so the clamp
    // below sees the true value.
    bytes = bytes.substr(0, kLogNumberLine);
    unsigned long long value = 0;
    for (const char c : bytes) {
        if (!IsDigit(c))
            break;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value > 0xFFFFFFFFull ? 0xFFFFFFFF : static_cast<DWORD>(value);
}

// A percent sign is left alone, so the stored text cannot be turned back with certainty: an
// address that already had %0D looks the same.
std::string LogAddress(std::string_view address)
{
    std::string stored;
    stored.reserve(address.size());
    for (const char c : address) {
        if (c == '\r')
            stored += "%0D";
        else if (c == '\n')
            stored += "%0A";
        else
            stored += c;
    }
    return stored;
}

// The category is written as given and must hold no CR or LF, or the later fields would shift.
std::string EncodeLogRecord(long long time, std::string_view category, std::string_view origin,
                            std::string_view destination, DWORD width, DWORD height)
{
    std::string body = std::to_string(time) + kLineEnd;
    body.append(category).append(kLineEnd);
    body += LogAddress(origin) + kLineEnd;
    body += LogAddress(destination) + kLineEnd;
    body += LogNumberLine(width);
    body += LogNumberLine(height);
    return FramedRecord(body);
}

bool SplitLogFile(std::string_view log, std::vector<std::string_view>& bodies)
{
    return SplitLogRecords(Slice(log, kLogRecordsOffset), ParseLogNumber(Slice(log, kLogCountOffset)), bodies);
}

LogAppendPoint FindLogAppendPoint(std::string_view log)
{
    std::vector<std::string_view> bodies;
    // The walk counts from the first record, so the header's 20 bytes are added back below. An
    // empty log gives 0 records and offset 20.
    const size_t end =
        WalkLogRecords(Slice(log, kLogRecordsOffset), ParseLogNumber(Slice(log, kLogCountOffset)), bodies);
    return LogAppendPoint{static_cast<DWORD>(bodies.size()), kLogRecordsOffset + end};
}

CLogFileRecord DecodeLogRecord(std::string_view body)
{
    CLogFileRecord record;
    std::string* const fields[] = {&record.time,        &record.category, &record.origin,
                                   &record.destination, &record.width,    &record.height};
    size_t offset = 0;
    for (std::string* field : fields) {
        const size_t end = body.find('\r', offset);
        // A version 1 body has four lines, so the search fails at the fifth field and width and
        // height stay empty.
        if (end == std::string_view::npos)
            break;
        field->assign(body.substr(offset, end - offset));
        offset = end + 1;
        if (offset < body.size() && body[offset] == '\n')
            ++offset;
    }
    return record;
}

std::optional<std::string> CompactLog(std::string_view log, DWORD limit)
{
    std::vector<std::string_view> bodies;
    if (!SplitLogFile(log, bodies))
        return std::nullopt;
    const DWORD version = ParseLogNumber(log);

    // With 5 records and a limit of 3, dropped is 2 and the records at 2, 3 and 4 stay; a limit of
    // 0 leaves just the header.
    const size_t dropped = bodies.size() > limit ? bodies.size() - limit : 0;
    const bool convert = version < kLogVersion;
    std::string compacted = LogNumberLine(convert ? kLogVersion : version);
    if (compacted.size() > kLogNumberLine) {
        // A version too large for eight digits would push the count line out of its place:
        // its line is kept as it was read.
        compacted.assign(log.substr(0, kLogNumberLine));
        // Pads a log shorter than the line: nine digits and nothing else would otherwise leave the
        // count line one byte early.
        compacted.resize(kLogNumberLine, '\0');
    }
    compacted += LogNumberLine(static_cast<DWORD>(bodies.size() - dropped));
    for (size_t i = dropped; i < bodies.size(); ++i) {
        std::string body(bodies[i]);
        if (convert)
            body.append(kUnknownSize).append(kUnknownSize);
        // The length line is computed anew because a converted body has grown by 20 bytes.
        compacted += FramedRecord(body);
    }
    return compacted;
}
