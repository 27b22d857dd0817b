#include "foundation/trace_file.h"

#include "foundation/data_folder.h"
#include "foundation/names.h"
#include "foundation/settings.h"
#include "winlib/critical_section.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

constexpr char kTraceFileName[] = "awtrace.txt";
constexpr char kStartedLine[] = "Process %x Logging started\r\n";
constexpr char kStoppedLine[] = "Process %x Logging stopped\r\n";
// The started and stopped lines are written at this level and above.
constexpr DWORD kProcessLinesLevel = 2;
// Normally the lock is held for one registry read and one write. A holder that hangs (a
// stalled network profile folder, a modal failure message of the settings store) must not
// hang every browser window that traces, so after this long a step goes on without it.
constexpr DWORD kLockWaitMs = 5000;

DWORD CurrentLogging()
{
    return ReadSetting(setting::Logging);
}

// Formats into the buffer; a result that does not fit is cut to the buffer less one and
// ended. The C runtime may report a cut result either as the length it wanted or as -1,
// so the length is taken from the ended buffer. A cut line keeps the line end its format
// asked for, so that the next line does not run on in it.
size_t FormatLine(char (&buffer)[CTraceFile::kLineBuffer], const char* format, va_list args)
{
    buffer[0] = '\0';
    const int wanted = std::vsnprintf(buffer, sizeof buffer, format, args);
    buffer[sizeof buffer - 1] = '\0';
    const size_t length = std::strlen(buffer);
    const bool cut = wanted < 0 || static_cast<size_t>(wanted) > length;
    const size_t formatLength = std::strlen(format);
    if (cut && length >= 2 && formatLength >= 2 && std::strcmp(format + formatLength - 2, "\r\n") == 0) {
        buffer[length - 2] = '\r';
        buffer[length - 1] = '\n';
    }
    return length;
}

} // namespace

CTraceFile::CTraceFile() : m_lock(names::kLogMutex) {}

CTraceFile::~CTraceFile()
{
    Close();
}

void CTraceFile::TraceV(const char* format, va_list args)
{
    // The trace is off nearly always, and the decisions trace every popup: then a line
    // costs the one read of Logging, without the lock or the formatting. A file still open
    // is closed below, under the lock, with its stopped line.
    if (!m_bOpen.load(std::memory_order_acquire) && CurrentLogging() == 0)
        return;
    CSPMutexLock held(m_lock, kLockWaitMs); // a failed wait is ignored: the line goes out unguarded
    char line[kLineBuffer];
    const size_t length = FormatLine(line, format, args);
    WriteLine(line, length);
}

void CTraceFile::TraceAtV(unsigned level, const char* format, va_list args)
{
    if (level > CurrentLogging())
        return;
    TraceV(format, args);
}

void CTraceFile::Open()
{
    CSPMutexLock held(m_lock, kLockWaitMs);
    OpenAt(CurrentLogging());
}

void CTraceFile::Close()
{
    CSPMutexLock held(m_lock, kLockWaitMs);
    CloseAt(CurrentLogging());
}

// The private steps below run under the lock taken by the public operation that called
// them, so the opening and its started line inside WriteLine, and the line after them, go
// into the file as one piece.
void CTraceFile::OpenAt(DWORD logging)
{
    CloseAt(logging);
    if (logging == 0)
        return;
    const std::string path = GetDataFolder() + kTraceFileName;
    m_hFile.reset(::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    m_bOpen.store(static_cast<bool>(m_hFile), std::memory_order_release);
    if (m_hFile && logging >= kProcessLinesLevel)
        WriteProcessLine(kStartedLine);
}

void CTraceFile::CloseAt(DWORD logging)
{
    if (!m_hFile)
        return;
    if (logging >= kProcessLinesLevel)
        WriteProcessLine(kStoppedLine);
    m_hFile.reset();
    m_bOpen.store(false, std::memory_order_release);
}

void CTraceFile::WriteLine(const char* text, size_t length)
{
    const DWORD logging = CurrentLogging();
    if (m_hFile && logging == 0)
        CloseAt(logging);
    else if (!m_hFile && logging != 0)
        OpenAt(logging); // its started line goes before the line being written
    Append(text, length);
}

void CTraceFile::WriteProcessLine(const char* format)
{
    char line[64];
    const int length = std::snprintf(line, sizeof line, format, static_cast<unsigned>(::GetCurrentProcessId()));
    if (length > 0)
        Append(line, static_cast<size_t>(length));
}

void CTraceFile::Append(const char* text, size_t length)
{
    if (!m_hFile)
        return;
    // Another process may have appended since this one last wrote.
    ::SetFilePointer(m_hFile.get(), 0, nullptr, FILE_END);
    DWORD written = 0;
    ::WriteFile(m_hFile.get(), text, static_cast<DWORD>(length), &written, nullptr); // a failed write is ignored
}

namespace {

// Owner of the process's trace file. A lock of the process's own guards creation and end;
// a thread that creates the trace while another thread holds the named mutex waits at most
// the trace's own wait for it.
class ProcessTraceOwner {
public:
    ~ProcessTraceOwner() { End(); }

    CTraceFile* Get()
    {
        if (CTraceFile* const trace = m_pTrace.load(std::memory_order_acquire))
            return trace;
        std::lock_guard<winlib::CriticalSection> held(m_lock);
        if (!m_bEnded && !m_owned) {
            m_owned = std::make_unique<CTraceFile>();
            m_pTrace.store(m_owned.get(), std::memory_order_release);
        }
        return m_pTrace.load(std::memory_order_acquire);
    }

    void End()
    {
        std::lock_guard<winlib::CriticalSection> held(m_lock);
        m_bEnded = true;
        m_pTrace.store(nullptr, std::memory_order_release);
        m_owned.reset();
    }

private:
    winlib::CriticalSection m_lock;
    std::unique_ptr<CTraceFile> m_owned;
    std::atomic<CTraceFile*> m_pTrace{nullptr};
    bool m_bEnded = false;
};

// A function-local static: constructed at the first trace call whatever the order of the
// module's static initialisers, destroyed with the module's statics at process detach.
ProcessTraceOwner& Owner()
{
    static ProcessTraceOwner owner;
    return owner;
}

} // namespace

CTraceFile* ProcessTraceFile()
{
    return Owner().Get();
}

void EndProcessTraceFile()
{
    Owner().End();
}
