// The record of everything the browser observed: one JSON object per line, written
// to a file as it happens (any thread), kept in memory for the scenario's expectations.
//
//   {"seq":12,"ms":340,"thread":36,"window":1,"kind":"event","text":"BeforeNavigate2 top http://a/ Cancel=false"}
//
// "text" is the readable phrase that `expect transcript contains` searches.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

namespace browser {

struct TranscriptRecord {
    std::string kind;
    int window = 0;
    std::string text;
    std::string json; // the whole line as written
};

class CTranscript {
public:
    static CTranscript& Instance();

    // Append: after what the file holds, for programs started one after another on one file.
    bool Open(const std::string& path, bool append = false);
    void Write(const std::string& kind, int window, const std::string& text);
    std::vector<TranscriptRecord> Records() const;

private:
    CTranscript() = default;

    mutable std::mutex m_lock;
    HANDLE m_file = INVALID_HANDLE_VALUE; // kept open for the whole run; closed by the process end
    std::vector<TranscriptRecord> m_records;
    DWORD m_start = ::GetTickCount();
};

// Shorthand used everywhere: Note("event", window, text).
inline void Note(const std::string& kind, int window, const std::string& text)
{
    CTranscript::Instance().Write(kind, window, text);
}

std::string JsonEscape(const std::string& text);

// The text of an "unexpected" record: this, then "IFACE::METHOD".
constexpr const char* kUnexpectedCall = "unexpected call ";

} // namespace browser
