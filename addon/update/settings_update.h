// One update from the administrator's settings file: when the file changed since the last
// update of any process (or when forced), it is read and applied, under the monitor's
// named mutex so that two processes never apply it at once, and the time is noted for all.
#pragma once

#include "update/ic_update_parser.h"

#include <windows.h>

#include <cstdint>
#include <string>

// The file's last-write time in calendar seconds; 0 when it cannot be found or lies before
// the year 1900.
std::uint32_t FileWriteSeconds(const std::string& path);

class CSettingsUpdate {
public:
    // The parser reads the file; the update owns no window and shows nothing.
    explicit CSettingsUpdate(CICUpdateParser& parser);

    // The update's code: 0 as well when nothing was to be done (no file set, or unchanged).
    // updated tells whether the file was read.
    int UpdateNow(bool force, bool* updated = nullptr);

private:
    CICUpdateParser& m_parser;
};

// The code's message (string 15000 + code) in a stop box owned by the window (none: the
// box stands alone); a time-out only when the Restrictions bit asks for it. Nothing for 0.
void ReportUpdateCode(int code, HWND owner);
