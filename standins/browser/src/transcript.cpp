/*
 * Formats each observation as a JSON line, writes it to the file if one is open, and keeps it in
 * memory. One lock covers numbering, writing and storing, so sequence numbers, file lines and
 * stored records agree in order whichever thread writes.
 */
#include "transcript.h"

#include <cstdio>

namespace browser {

CTranscript& CTranscript::Instance()
{
    // Built on first use, which also sets m_start: the "ms" values count from then, not from Open.
    static CTranscript instance;
    return instance;
}

bool CTranscript::Open(const std::string& path, bool append)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // With FILE_APPEND_DATA alone every write lands at the current end of the file, and
    // OPEN_ALWAYS keeps its content; CREATE_ALWAYS empties it.
    m_file = ::CreateFileA(path.c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, append ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return m_file != INVALID_HANDLE_VALUE;
}

std::string JsonEscape(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

void CTranscript::Write(const std::string& kind, int window, const std::string& text)
{
    std::lock_guard<std::mutex> guard(m_lock);
    TranscriptRecord record{kind, window, text, std::string()};
    char head[128];
    // The number comes from the records in memory, so it starts at 1 in each process, even when
    // appending to a file that already has lines.
    std::snprintf(head, sizeof head, "{\"seq\":%u,\"ms\":%lu,\"thread\":%lu,\"window\":%d,",
                  static_cast<unsigned>(m_records.size() + 1), ::GetTickCount() - m_start,
                  ::GetCurrentThreadId(), window);
    record.json = head;
    record.json += "\"kind\":\"" + JsonEscape(kind) + "\",\"text\":\"" + JsonEscape(text) + "\"}";
    if (m_file != INVALID_HANDLE_VALUE) {
        const std::string line = record.json + "\n";
        DWORD written = 0;
        ::WriteFile(m_file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }
    m_records.push_back(std::move(record));
}

std::vector<TranscriptRecord> CTranscript::Records() const
{
    // The copy is made under the lock, so the caller can walk it while other threads go on
    // writing.
    std::lock_guard<std::mutex> guard(m_lock);
    return m_records;
}

} // namespace browser
