// The diagnostic trace file "awtrace.txt" in the data folder, shared by every browser
// process that loads the add-on. Off unless the setting Logging is nonzero; Logging is read
// again at every call, so switching it in the registry takes effect at the next line of
// each process. Lines are written whole: every open, close, format and write runs under the
// named mutex that also guards the popup log (a step that cannot have it within 5 seconds
// goes on without it).
#pragma once

#include "foundation/sp_mutex.h"
#include "winlib/handles.h"

#include <windows.h>

#include <atomic>
#include <cstdarg>
#include <cstddef>

class CTraceFile {
public:
    // A formatted line longer than this, less its terminating zero, is cut.
    static constexpr size_t kLineBuffer = 4000;

    // Opens nothing: the file opens with the first line written (after the started line at
    // level 2). The module makes its trace while the loader lock is held, and the window
    // hooks load the module into programs that never trace: neither may wait for the named
    // mutex, touch the data folder or keep the user's trace open.
    CTraceFile();
    // Closes the file (with the stopped line at level 2).
    ~CTraceFile();

    CTraceFile(const CTraceFile&) = delete;
    CTraceFile& operator=(const CTraceFile&) = delete;

    // Writes the formatted line when Logging is nonzero.
    void TraceV(const char* format, va_list args);
    // Writes the formatted line when level <= Logging.
    void TraceAtV(unsigned level, const char* format, va_list args);

    // Closes the file if open, then opens it again when Logging is nonzero: the trace
    // restarts under the current Logging value.
    void Open();
    // Closes the file if open.
    void Close();

private:
    void OpenAt(DWORD logging);
    void CloseAt(DWORD logging);
    void WriteLine(const char* text, size_t length);
    void WriteProcessLine(const char* format);
    void Append(const char* text, size_t length);

    CSPMutex m_lock;
    winlib::FileHandle m_hFile;
    // Whether m_hFile is open, for a look without the lock (it changes under the lock).
    std::atomic<bool> m_bOpen{false};
};

// The process's trace file: created at the first call, so that tracing works from the
// first line the add-on writes; nullptr once EndProcessTraceFile has run.
CTraceFile* ProcessTraceFile();
// Destroys the process's trace file (writing its stopped line); every later trace call of
// the process does nothing. Module end calls it before destroying the other process-wide
// objects; otherwise it runs when the module's static objects are destroyed at process
// detach.
void EndProcessTraceFile();
