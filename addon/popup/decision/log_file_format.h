// The byte format of the suppressed-popup log "WardenLog.txt". Every line ends in CR LF:
//
//   version line   8 digits ("00000002")
//   count line     8 digits: the number of records
//   records        oldest first, each:
//     length line  8 digits: the bytes of the record after this line
//     time         seconds since 1970 in decimal
//     category     its name
//     origin       the page that asked
//     destination  the address it wanted, or a dialog pseudo-address
//     width        8 digits, 0 when unknown   } from version 2 on
//     height       8 digits, 0 when unknown   }
//
// Nothing here touches a file: the log file class reads and writes the bytes.
#pragma once

#include "foundation/plain_types.h"
#include "popup/decision/log_file_record.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr DWORD kLogVersion = 2;
// A number line: 8 digits and CR LF.
inline constexpr size_t kLogNumberLine = 10;
inline constexpr size_t kLogCountOffset = kLogNumberLine;
inline constexpr size_t kLogRecordsOffset = 2 * kLogNumberLine;

// "%08u" and CR LF.
std::string LogNumberLine(DWORD value);

// The leading decimal digits of the first 10 bytes (so the line end is ignored); 0 when
// there are none. A value beyond 32 bits reads as 0xFFFFFFFF.
DWORD ParseLogNumber(std::string_view bytes);

// The address as it can be stored in one line: a CR or LF inside it would end the field
// early and break the record apart, so each is stored as its URL escape (%0D, %0A), which
// an address may carry anyway.
std::string LogAddress(std::string_view address);

// A whole version-2 record, length line included. Origin and destination go through
// LogAddress.
std::string EncodeLogRecord(long long time, std::string_view category, std::string_view origin,
                            std::string_view destination, DWORD width, DWORD height);

// The bodies (the bytes after each length line) of the records of a whole log, as many as
// its count line says. False when they are damaged: a record is cut short, its length line
// is not 8 digits and CR LF, or its body does not end in CR LF. Bytes after the last record
// are ignored.
bool SplitLogFile(std::string_view log, std::vector<std::string_view>& bodies);

// Where the next record of a log goes: after the last intact record that its count line
// counts. Bytes beyond that point are left over from an append that failed half-way; a
// counted record that is cut short or damaged ends the walk, and the records before it
// are the ones that count. offset is at least kLogRecordsOffset.
struct LogAppendPoint {
    DWORD records = 0;
    size_t offset = kLogRecordsOffset;
};
LogAppendPoint FindLogAppendPoint(std::string_view log);

// The fields of a body, split at each CR with the LF after it skipped; fields beyond the
// body's lines read as empty.
CLogFileRecord DecodeLogRecord(std::string_view body);

// The whole log rewritten to hold at most the newest limit records, in version 2 when it
// was older (each old record gains width and height 0); nullopt when it is damaged.
std::optional<std::string> CompactLog(std::string_view log, DWORD limit);
