#include "popup/decision/log_file.h"

#include "foundation/data_folder.h"
#include "foundation/file_replace.h"
#include "foundation/names.h"
#include "foundation/notify.h"
#include "foundation/settings.h"
#include "popup/decision/log_file_format.h"
#include "popup/decision/popup_category.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>

namespace {

constexpr char kLogFileName[] = "WardenLog.txt";
constexpr char kCompressFileName[] = "awCompress.txt";

// The log is compacted once it holds more than a quarter of LogFileCount records, held
// within these bounds; the compaction itself only drops records beyond LogFileCount.
constexpr DWORD kMinCompactThreshold = 10;
constexpr DWORD kMaxCompactThreshold = 100;

// Every holder of the mutex does a few file and registry steps. One that hangs (a stalled
// network profile folder, a modal failure message of the settings store) must not hang the
// browser windows of every other process: after this long the operation is given up, as if
// the file could not be opened.
constexpr DWORD kMutexWaitMs = 10000;

std::string CompressFilePath()
{
    return GetDataFolder() + kCompressFileName;
}

winlib::FileHandle OpenShared(const std::string& path, DWORD disposition)
{
    return winlib::FileHandle(::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool Seek(HANDLE file, DWORD offset)
{
    return ::SetFilePointer(file, static_cast<LONG>(offset), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
}

// Up to length bytes from the offset; fewer where the file ends.
std::string ReadAt(HANDLE file, DWORD offset, DWORD length)
{
    std::string bytes(length, '\0');
    DWORD read = 0;
    if (!Seek(file, offset) || !::ReadFile(file, bytes.data(), length, &read, nullptr))
        read = 0;
    bytes.resize(read);
    return bytes;
}

std::string ReadAll(HANDLE file)
{
    const DWORD size = ::GetFileSize(file, nullptr);
    return size == INVALID_FILE_SIZE ? std::string() : ReadAt(file, 0, size);
}

bool WriteAll(HANDLE file, const std::string& bytes)
{
    DWORD written = 0;
    return ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

bool WriteAt(HANDLE file, DWORD offset, const std::string& bytes)
{
    return Seek(file, offset) && WriteAll(file, bytes);
}

DWORD ReadCount(HANDLE file)
{
    return ParseLogNumber(ReadAt(file, kLogCountOffset, kLogNumberLine));
}

// The version of an open log; an empty one gets the current version's line first (its
// count line comes with the first record).
DWORD LogVersion(HANDLE file)
{
    if (::GetFileSize(file, nullptr) == 0) {
        WriteAt(file, 0, LogNumberLine(kLogVersion));
        return kLogVersion;
    }
    return ParseLogNumber(ReadAt(file, 0, kLogNumberLine));
}

DWORD CompactThreshold(DWORD limit)
{
    return std::clamp(limit / 4, kMinCompactThreshold, kMaxCompactThreshold);
}

// Replaces the log by its newest limit records, by way of the temporary file so that the
// log is never left half written. A damaged log cannot be trusted for any record: it is
// deleted, and the next addition starts a new one.
// True when the log was replaced.
bool RewriteLog(const std::string& logPath, const std::string& log, DWORD limit)
{
    const std::string tempPath = CompressFilePath();
    const std::optional<std::string> compacted = CompactLog(log, limit);
    if (!compacted) {
        ::DeleteFileA(logPath.c_str());
        ::DeleteFileA(tempPath.c_str());
        return false;
    }
    bool written;
    {
        const winlib::FileHandle temp = OpenShared(tempPath, CREATE_ALWAYS);
        written = temp && WriteAll(temp.get(), *compacted);
    }
    if (written && MoveFileReplacing(tempPath, logPath))
        return true;
    ::DeleteFileA(tempPath.c_str());
    return false;
}

// Cuts the file at offset, dropping whatever lies beyond.
bool CutAt(HANDLE file, size_t offset)
{
    return Seek(file, static_cast<DWORD>(offset)) && ::SetEndOfFile(file);
}

// Appends the framed record to an open log (whose bytes are log) and only then counts it,
// so that the count never names a record that is not whole. Bytes after the last counted
// record (an earlier append that failed half-way) are cut first; a write that fails is cut
// back again.
bool Append(HANDLE file, const std::string& log, const LogAppendPoint& point, const std::string& record)
{
    if (log.size() < kLogRecordsOffset && !WriteAt(file, kLogCountOffset, LogNumberLine(0)))
        return false;
    if (log.size() > point.offset && !CutAt(file, point.offset))
        return false;
    if (!WriteAt(file, static_cast<DWORD>(point.offset), record)) {
        CutAt(file, point.offset);
        return false;
    }
    return WriteAt(file, kLogCountOffset, LogNumberLine(point.records + 1));
}

// Append to the log as it is on disk now.
bool AppendToLog(HANDLE file, const std::string& record)
{
    const std::string log = ReadAll(file);
    return Append(file, log, FindLogAppendPoint(log), record);
}

// The log's counted records with the record after them, as the whole file would read once
// it was appended.
std::string WithRecord(const std::string& log, const LogAppendPoint& point, const std::string& record)
{
    std::string whole = log.substr(0, point.offset);
    whole.resize(std::max(whole.size(), kLogRecordsOffset));
    whole.replace(kLogCountOffset, kLogNumberLine, LogNumberLine(point.records + 1));
    return whole + record;
}

std::unique_ptr<CLogFile> g_processLog;

} // namespace

CLogFile::CLogFile() : m_mutex(names::kLogMutex) {}

std::string CLogFile::LogFilePath(bool bareName)
{
    return bareName ? std::string(kLogFileName) : GetDataFolder() + kLogFileName;
}

// Opens (or creates) the log for one operation; the caller holds the mutex. An older
// version is converted first. No handle when the log cannot be opened or stays in an older
// version (appending to it would mix the formats).
winlib::FileHandle CLogFile::OpenLog()
{
    const std::string path = LogFilePath(false);
    winlib::FileHandle file = OpenShared(path, OPEN_ALWAYS);
    if (!file || LogVersion(file.get()) >= kLogVersion)
        return file;
    const std::string old = ReadAll(file.get());
    file.reset();
    RewriteLog(path, old, ReadSetting(setting::LogFileCount));
    file = OpenShared(path, OPEN_ALWAYS); // a damaged old log is gone: this starts a new one
    if (file && LogVersion(file.get()) < kLogVersion)
        file.reset();
    return file;
}

// Drops the oldest records beyond LogFileCount; the caller holds the mutex. True when the
// log was rewritten.
bool CLogFile::Compact()
{
    const DWORD limit = ReadSetting(setting::LogFileCount);
    std::string log;
    {
        const winlib::FileHandle file = OpenLog();
        if (!file || ReadCount(file.get()) <= limit)
            return false;
        log = ReadAll(file.get());
    }
    RewriteLog(LogFilePath(false), log, limit);
    return true;
}

void CLogFile::AddEntry(DWORD category, const std::string& origin, const std::string& destination, DWORD width,
                        DWORD height)
{
    const DWORD limit = ReadSetting(setting::LogFileCount);
    if (limit == 0)
        return;
    const std::string record = EncodeLogRecord(static_cast<long long>(std::time(nullptr)), CategoryName(category),
                                               origin, destination, width, height);
    {
        const CSPMutexLock held(m_mutex, kMutexWaitMs);
        if (!held.IsLocked())
            return;
        winlib::FileHandle file = OpenLog();
        if (!file)
            return;
        const std::string log = ReadAll(file.get());
        const LogAppendPoint point = FindLogAppendPoint(log);
        const DWORD count = point.records + 1;
        // Once the log is full every addition drops the oldest record: the log is then
        // written once, compacted with the new record, rather than appended to and rewritten
        // after. Should that fail the record is appended as below the limit, and the next
        // addition compacts.
        const bool full = count > CompactThreshold(limit) && count > limit;
        bool added;
        if (full) {
            file.reset(); // the log is replaced by a move, which its open handle would stop
            added = RewriteLog(LogFilePath(false), WithRecord(log, point, record), limit);
            if (!added) {
                file = OpenLog();
                added = file && AppendToLog(file.get(), record);
            }
        } else {
            added = Append(file.get(), log, point, record);
        }
        if (!added)
            return;
    }
    NotifyInstances(kNotifyLogChanged);
}

bool CLogFile::ReadEntries(size_t maximum, std::vector<CLogFileRecord>& records)
{
    records.clear();
    const CSPMutexLock held(m_mutex, kMutexWaitMs);
    if (!held.IsLocked())
        return false;
    const winlib::FileHandle file = OpenLog();
    if (!file)
        return false;
    const std::string log = ReadAll(file.get());
    std::vector<std::string_view> bodies;
    if (!SplitLogFile(log, bodies))
        return false;
    const size_t first = bodies.size() > maximum ? bodies.size() - maximum : 0;
    for (size_t i = first; i < bodies.size(); ++i)
        records.push_back(DecodeLogRecord(bodies[i]));
    return true;
}

void CLogFile::Clear()
{
    {
        const CSPMutexLock held(m_mutex, kMutexWaitMs);
        if (!held.IsLocked())
            return;
        ::DeleteFileA(LogFilePath(false).c_str());
    }
    NotifyInstances(kNotifyLogChanged);
}

void CLogFile::TrimTo(DWORD limit)
{
    bool compacted = false;
    {
        const CSPMutexLock held(m_mutex, kMutexWaitMs);
        if (!held.IsLocked())
            return;
        DWORD count;
        {
            const winlib::FileHandle file = OpenLog();
            if (!file)
                return;
            count = ReadCount(file.get());
        }
        if (count > limit)
            compacted = Compact();
    }
    if (compacted)
        NotifyInstances(kNotifyLogChanged);
}

void CreateProcessLogFile()
{
    g_processLog = std::make_unique<CLogFile>();
}

void DestroyProcessLogFile()
{
    g_processLog.reset();
}

CLogFile* ProcessLogFile() noexcept
{
    return g_processLog.get();
}
