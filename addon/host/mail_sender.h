// Handing a mail to the user's mail program: through Simple MAPI when the machine has a
// mail client that takes it, else as a mailto: address opened by the shell, else by
// navigating the browser window to that address. The mail program shows the mail for the
// user to finish and send; nothing is sent unseen, and no error is shown.
#pragma once

#include "host/mail_message.h"

#include <windows.h>

#include <functional>
#include <string>

// Opens an address in the caller's browser window: the last way to reach a mail program.
using MailNavigate = std::function<void(const std::string& address)>;

enum class MailRoute {
    Mapi,     // the mail client took the mail
    Shell,    // the shell opened the mailto: address
    Navigate, // the address was handed to navigate
};

// The text as it may stand in a mailto: field: InternetCanonicalizeUrlA with every "%"
// encoded too (the text is not an address, so a "%" in it is meant literally). The text
// itself when it cannot be canonicalised.
std::string MailtoFieldText(const std::string& text);
// String 32966 "mailto:%s?subject=%s&body=%s" with the recipient and the canonicalised
// subject and body.
std::string MailtoAddress(const MailMessage& mail);

enum class MapiOutcome {
    Sent,       // the mail client took the mail
    Cancelled,  // the user cancelled the mail dialog
    NoLibrary,  // "mapi32.dll" could not be loaded
    NoFunction, // it has neither MAPISendMailA nor MAPISendMail
    Failed,     // the mail client refused the mail
};

// MAPISendMailA, or MAPISendMail, of "mapi32.dll": one message, the recipient as the one
// MAPI_TO recipient when there is one, the attachments, parent as the dialog's parent,
// with logon and mail dialog.
MapiOutcome SendThroughMapi(HWND parent, const MailMessage& mail);
// True when the mail client took the mail or the user cancelled it.
bool SendWithMapi(HWND parent, const MailMessage& mail);

// Tries the three ways in order; the route that took the mail. navigate may be empty.
MailRoute SendMail(HWND parent, const MailMessage& mail, const MailNavigate& navigate);

// The main menu's "Request technical support..." and "Tell a friend about AdWarden!".
void SendSupportMail(HWND parent, const std::string& levelDescription, const MailNavigate& navigate);
void SendRecommendationMail(HWND parent, const MailNavigate& navigate);
// The activity log window's "EMail log": through Simple MAPI only, since a mailto: address
// cannot carry the file; a failure is told in a stop box owned by parent (strings 32943 to
// 32945), a cancelled mail is not.
void SendLogMail(HWND parent);
