// The mails the add-on writes for the user: the main menu's request for technical
// support, filled with what the support staff need to know about this machine, and the
// recommendation to a friend; the activity log window's log file.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct MailAttachment {
    std::string path; // full path
    std::string name; // the bare name the mail shows
};

struct MailMessage {
    std::string recipient; // "" for none: the user fills it in
    std::string subject;
    std::string body;
    std::vector<MailAttachment> attachments; // each placed at the body's last character
};

// What a support request tells about the machine it comes from.
struct SupportFacts {
    std::string addonVersion;     // the module's FileVersion
    std::string browserVersion;   // HKLM "Version" of the browser
    std::string windowsVersion;   // WindowsVersionText
    std::string levelDescription; // what the current level turns off and on, as its slider tooltip says
};

// "%u, %u.%u.%u, %s": platform id, major, minor and build number, service-pack text. On
// the 95 family only the low word of the build number is the build.
std::string WindowsVersionText(const OSVERSIONINFOA& version);

// Strings 32949, 32947 (the three versions), 32969 (the level) and 32971, one after the
// other.
std::string SupportMailBody(const SupportFacts& facts);

// The support request to the support address, with the facts of this machine and the
// level description the caller gives.
MailMessage SupportMail(const std::string& levelDescription);
// The recommendation: no recipient, subject 32951, body 32950.
MailMessage RecommendationMail();
// The log file: no recipient, subject 32788, body 32787 naming the file, the file attached.
MailMessage LogMail();
