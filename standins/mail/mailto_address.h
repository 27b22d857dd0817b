// A mailto: address as a mail client reads it: "mailto:" recipients (comma-separated),
// then after "?" the header fields "name=value" joined by "&", each part percent-decoded.
#pragma once

#include "mail_record.h"

#include <string>

namespace mail_recorder {

// The mail a mailto: address describes, route "mailto", the address itself kept as url.
// Recipients from the address part are MAPI_TO, from "cc" and "bcc" fields MAPI_CC and
// MAPI_BCC; an address not starting with "mailto:" yields a mail with only its url.
RecordedMail MailFromMailtoAddress(const std::string& url);

} // namespace mail_recorder
