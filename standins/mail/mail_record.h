// What the recorder saw of one mail, and the file it is kept in: a test reads back exactly
// what the add-on handed to the mail client (through MAPI) or to the shell (a mailto:
// address), after the recorder's process has gone.
//
// File format, one record per mail, appended:
//   mail mapi|mailto
//   parent <hex>          (mapi) the window handed as the parent of the mail dialog
//   flags <decimal>       (mapi) the MAPISendMail flags
//   recipient <class>     one per recipient, MAPI_TO 1, MAPI_CC 2, MAPI_BCC 3
//   name <text>           of the recipient above
//   address <text>        of the recipient above
//   subject <text>
//   body <text>
//   attachment <decimal>  (mapi) one per attached file, its position in the body
//   path <text>           of the attachment above
//   file-name <text>      of the attachment above
//   url <text>            (mailto) the address as the shell passed it
//   end
// A text is written with "%", CR, LF and every other control character as %XX, so that
// each field stays on its line.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace mail_recorder {

struct RecordedRecipient {
    ULONG recipientClass = 0;
    std::string name;
    std::string address;
};

struct RecordedAttachment {
    ULONG position = 0;
    std::string path;
    std::string fileName;
};

struct RecordedMail {
    std::string route; // "mapi" or "mailto"
    DWORD parent = 0;
    ULONG flags = 0;
    std::vector<RecordedRecipient> recipients;
    std::string subject;
    std::string body;
    std::vector<RecordedAttachment> attachments;
    std::string url;
};

std::string EscapeRecordText(const std::string& text);
std::string UnescapeRecordText(const std::string& text);

std::string FormatRecord(const RecordedMail& mail);
// Every complete record of the file's text, in order; an unfinished last one is left out.
std::vector<RecordedMail> ParseRecords(const std::string& text);

// Appends one record to the file; false when it cannot be written.
bool AppendRecord(const std::string& path, const RecordedMail& mail);
// The records of the file; none when it is missing.
std::vector<RecordedMail> ReadRecords(const std::string& path);

} // namespace mail_recorder
