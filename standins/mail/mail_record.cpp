#include "mail_record.h"

#include "winlib/handles.h"

#include <cstdio>
#include <cstdlib>

namespace mail_recorder {
namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // A value no digit has, so callers can use one function both to test a character and to
    // convert it.
    return -1;
}

void Field(std::string& out, const char* key, const std::string& value)
{
    out += key;
    out += ' ';
    out += EscapeRecordText(value);
    out += "\r\n";
}

} // namespace

std::string EscapeRecordText(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        // As a signed char, a byte from 0x80 up would be negative and count as a control
        // character; unsigned, it passes through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        // "%" itself is escaped so that a literal "%41" in a mail comes back as typed: it is
        // written "%2541" and not read as "A".
        if (byte < 0x20 || byte == 0x7F || c == '%') {
            // Room for "%", two digits and the terminator.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            escaped += hex;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string UnescapeRecordText(const std::string& text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // A "%" without two hex digits after it is kept as it stands, so "5% off" and a trailing
        // "%4" pass unchanged.
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            plain += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            // The loop adds one more, which skips the whole escape. Decoded characters are not
            // looked at again, so "%2541" gives "%41".
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

std::string FormatRecord(const RecordedMail& mail)
{
    std::string out = "mail " + mail.route + "\r\n";
    char number[16];
    if (mail.route == "mapi") {
        std::snprintf(number, sizeof number, "%08lx", static_cast<unsigned long>(mail.parent));
        Field(out, "parent", number);
        std::snprintf(number, sizeof number, "%lu", static_cast<unsigned long>(mail.flags));
        Field(out, "flags", number);
    }
    for (const auto& recipient : mail.recipients) {
        std::snprintf(number, sizeof number, "%lu", static_cast<unsigned long>(recipient.recipientClass));
        Field(out, "recipient", number);
        Field(out, "name", recipient.name);
        Field(out, "address", recipient.address);
    }
    Field(out, "subject", mail.subject);
    Field(out, "body", mail.body);
    for (const auto& attachment : mail.attachments) {
        std::snprintf(number, sizeof number, "%lu", static_cast<unsigned long>(attachment.position));
        Field(out, "attachment", number);
        Field(out, "path", attachment.path);
        Field(out, "file-name", attachment.fileName);
    }
    if (mail.route == "mailto")
        Field(out, "url", mail.url);
    return out + "end\r\n";
}

std::vector<RecordedMail> ParseRecords(const std::string& text)
{
    std::vector<RecordedMail> records;
    RecordedMail current;
    bool open = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            break; // an unfinished line: the writer is still at it
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : UnescapeRecordText(line.substr(space + 1));
        if (key == "mail") {
            current = RecordedMail{};
            current.route = value;
            open = true;
        } else if (!open) {
            continue;
        } else if (key == "end") {
            records.push_back(current);
            open = false;
        } else if (key == "parent") {
            current.parent = static_cast<DWORD>(std::strtoul(value.c_str(), nullptr, 16));
        } else if (key == "flags") {
            current.flags = static_cast<ULONG>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (key == "recipient") {
            current.recipients.push_back({static_cast<ULONG>(std::strtoul(value.c_str(), nullptr, 10)), "", ""});
        } else if (key == "name" && !current.recipients.empty()) {
            current.recipients.back().name = value;
        } else if (key == "address" && !current.recipients.empty()) {
            current.recipients.back().address = value;
        } else if (key == "subject") {
            current.subject = value;
        } else if (key == "body") {
            current.body = value;
        } else if (key == "attachment") {
            current.attachments.push_back({static_cast<ULONG>(std::strtoul(value.c_str(), nullptr, 10)), "", ""});
        } else if (key == "path" && !current.attachments.empty()) {
            current.attachments.back().path = value;
        } else if (key == "file-name" && !current.attachments.empty()) {
            current.attachments.back().fileName = value;
        } else if (key == "url") {
            current.url = value;
        }
    }
    return records;
}

bool AppendRecord(const std::string& path, const RecordedMail& mail)
{
    const std::string text = FormatRecord(mail);
    // One write of the whole record, opened for appending with sharing: a test may be
    // reading the file, and a record must never be split by another writer's.
    winlib::FileHandle file(::CreateFileA(path.c_str(), FILE_APPEND_DATA,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    // A short write counts as failure too, since the record would lack its "end".
    return file && ::WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

std::vector<RecordedMail> ReadRecords(const std::string& path)
{
    winlib::FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return {};
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    // At the end of the file ReadFile succeeds with zero bytes, which ends the loop. Parsing waits
    // for the whole text because a record may straddle two buffers.
    while (::ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
        text.append(buffer, read);
    return ParseRecords(text);
}

} // namespace mail_recorder
