/*
 * Formats one event into a fixed buffer and appends it to the record file, opening and closing the
 * file for that line.
 */
#include "standin_record.h"

#include "winlib/handles.h"

#include <cstdarg>
#include <cstdio>

namespace messenger_standin {

void CStandinRecord::Line(const char* format, ...) const
{
    char text[512];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(text, sizeof(text) - 2, format, args);
    va_end(args);
    if (length < 0)
        return;
    // vsnprintf returns the length the full text would have had, so a long line is cut here: 600
    // becomes 509, and with "\r\n" 511 bytes are written, within the 512 of the buffer.
    if (length > static_cast<int>(sizeof(text)) - 3)
        length = sizeof(text) - 3;
    text[length++] = '\r';
    text[length++] = '\n';

    // Opened per line with shared access: the test reading the record may have it open.
    winlib::FileHandle file(::CreateFileA(m_path.c_str(), FILE_APPEND_DATA,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return;
    DWORD written = 0;
    ::WriteFile(file.get(), text, static_cast<DWORD>(length), &written, nullptr);
}

} // namespace messenger_standin
