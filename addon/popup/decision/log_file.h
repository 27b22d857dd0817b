// The suppressed-popup log "WardenLog.txt" in the data folder: every popup the add-on
// suppresses and every unsolicited dialog it closes, newest last, kept at LogFileCount
// records. All browser processes of the user share the file. Every operation opens it,
// works under the named mutex that also guards the trace, and closes it again; every
// toolbar of every process is told (kNotifyLogChanged) after a change, once the mutex has
// been released. An operation that cannot have the mutex within 10 seconds does nothing.
// The byte format is in log_file_format.h.
#pragma once

#include "foundation/sp_mutex.h"
#include "popup/decision/log_file_record.h"
#include "winlib/handles.h"

#include <windows.h>

#include <string>
#include <vector>

class CLogFile {
public:
    CLogFile();

    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Appends a record stamped with the current time, unless LogFileCount is 0, and counts
    // it once it is written whole (a failed write leaves the log as it was); compacts the
    // log when it has grown past its threshold; then tells every toolbar.
    void AddEntry(DWORD category, const std::string& origin, const std::string& destination, DWORD width,
                  DWORD height);

    // The newest records, at most maximum of them, oldest first. False, with no records,
    // when the log could not be read through (it is damaged, or cannot be opened).
    bool ReadEntries(size_t maximum, std::vector<CLogFileRecord>& records);

    // Deletes the log; tells every toolbar.
    void Clear();

    // When the log holds more records than limit, compacts it to the current LogFileCount
    // (the caller stores the new value first) and tells every toolbar.
    void TrimTo(DWORD limit);

    // The log's full path, or its bare file name.
    static std::string LogFilePath(bool bareName);

private:
    winlib::FileHandle OpenLog();
    bool Compact();

    CSPMutex m_mutex;
};

// The process's log, alive from module start to module end.
void CreateProcessLogFile();
void DestroyProcessLogFile();
// nullptr before CreateProcessLogFile and after DestroyProcessLogFile.
CLogFile* ProcessLogFile() noexcept;
