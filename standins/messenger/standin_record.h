// What the stand-in observed, one line per event, appended to its record file so that
// tests and the demo can read it after the service process has gone.
#pragma once

#include <string>

namespace messenger_standin {

class CStandinRecord {
public:
    explicit CStandinRecord(std::string path) : m_path(std::move(path)) {}

    // printf-style; the line ends in "\r\n". Failures to write are ignored: the record
    // must never change how the service behaves.
    void Line(const char* format, ...) const;

private:
    std::string m_path;
};

} // namespace messenger_standin
