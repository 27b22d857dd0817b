/*
 * Splits a mailto: address into recipients, subject and body in a recorded mail. The text is cut
 * at its separators first and each piece is decoded afterwards with the record file's percent
 * decoder, so an encoded separator stays part of its value. The complete address is stored before
 * the scheme is checked, which keeps it even when nothing else can be read.
 */
#include "mailto_address.h"

#include <mapi.h>

#include <cctype>

namespace mail_recorder {
namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    size_t i = 0;
    for (; prefix[i]; ++i) {
        // Text shorter than the prefix fails here, before it is indexed. The casts matter because
        // tolower is undefined for negative values.
        if (i >= text.size() ||
            std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void AddRecipients(RecordedMail& mail, ULONG recipientClass, const std::string& list)
{
    size_t start = 0;
    // The last piece sets start to size + 1, which ends the loop. Empty pieces are dropped, so
    // "one,,two" adds two recipients and an empty list none.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos)
            comma = list.size();
        const std::string address = UnescapeRecordText(list.substr(start, comma - start));
        if (!address.empty())
            mail.recipients.push_back({recipientClass, "", address});
        start = comma + 1;
    }
}

} // namespace

RecordedMail MailFromMailtoAddress(const std::string& url)
{
    RecordedMail mail;
    mail.route = "mailto";
    mail.url = url;
    if (!StartsWithNoCase(url, "mailto:"))
        return mail;
    // 7 is the length of "mailto:", which the check above has shown to be there.
    const std::string rest = url.substr(7);
    const size_t question = rest.find('?');
    AddRecipients(mail, MAPI_TO, rest.substr(0, question));
    if (question == std::string::npos)
        return mail;
    const std::string query = rest.substr(question + 1);
    size_t start = 0;
    while (start <= query.size()) {
        size_t amp = query.find('&', start);
        if (amp == std::string::npos)
            amp = query.size();
        const std::string field = query.substr(start, amp - start);
        // Only the first "=" separates, so "body=a=b" gives the body "a=b". A repeated subject or
        // body replaces the earlier one, while recipient fields add up.
        const size_t equals = field.find('=');
        const std::string name = Lower(field.substr(0, equals));
        const std::string value = equals == std::string::npos ? "" : field.substr(equals + 1);
        if (name == "subject")
            mail.subject = UnescapeRecordText(value);
        else if (name == "body")
            mail.body = UnescapeRecordText(value);
        else if (name == "to")
            AddRecipients(mail, MAPI_TO, value);
        else if (name == "cc")
            AddRecipients(mail, MAPI_CC, value);
        else if (name == "bcc")
            AddRecipients(mail, MAPI_BCC, value);
        start = amp + 1;
    }
    return mail;
}

} // namespace mail_recorder
