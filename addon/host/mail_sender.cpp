/*
 * Hands a MailMessage to a mail program. SendThroughMapi makes one Simple MAPI call and reports
 * how far it got. SendMail falls back from there to a mailto: address for the shell and then to
 * the caller's navigate, while SendLogMail stops at MAPI and turns a failure into a message box.
 * Attachments travel by MAPI only, since the mailto: address is built from recipient, subject and
 * body.
 */
#include "host/mail_sender.h"

#include "foundation/format_text.h"
#include "foundation/utilities.h"
#include "resources/resource.h"
#include "winlib/handles.h"

#include <mapi.h>
#include <shellapi.h>
#include <wininet.h>

#include <vector>

namespace {

constexpr char kSmtpPrefix[] = "SMTP:";

// A writable copy: the MAPI structures take non-const strings.
std::vector<char> Writable(const std::string& text)
{
    // The extra character is the terminating zero, so even an empty text gives a valid C string.
    return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1);
}

} // namespace

std::string MailtoFieldText(const std::string& text)
{
    // Room for each byte to become "%XX", plus the zero: a text of 3 bytes gets 10.
    std::vector<char> buffer(text.size() * 3 + 1);
    DWORD size = static_cast<DWORD>(buffer.size());
    if (!::InternetCanonicalizeUrlA(text.c_str(), buffer.data(), &size, ICU_ENCODE_PERCENT))
        return text;
    // On success size excludes the terminating zero; the bound keeps the copy within the buffer.
    return std::string(buffer.data(), size < buffer.size() ? size : buffer.size() - 1);
}

std::string MailtoAddress(const MailMessage& mail)
{
    return FillPlaceholders(LoadResourceString(IDS_MAILTO_FORMAT),
                            {mail.recipient, MailtoFieldText(mail.subject), MailtoFieldText(mail.body)});
}

MapiOutcome SendThroughMapi(HWND parent, const MailMessage& mail)
{
    // Held until the function returns, because the address from GetProcAddress is valid only while
    // the library stays loaded.
    const winlib::Library mapi(::LoadLibraryA("mapi32.dll"));
    if (!mapi)
        return MapiOutcome::NoLibrary;
    // Windows' own mapi32.dll exports the ANSI call under its plain name; some mail
    // clients' copies add the "A" name.
    auto send = reinterpret_cast<LPMAPISENDMAIL>(::GetProcAddress(mapi.get(), "MAPISendMailA"));
    if (!send)
        send = reinterpret_cast<LPMAPISENDMAIL>(::GetProcAddress(mapi.get(), "MAPISendMail"));
    if (!send)
        return MapiOutcome::NoFunction;

    // The MAPI structures only point into these buffers, so the buffers must live until send has
    // returned.
    std::vector<char> name = Writable(mail.recipient);
    // The address as well as the name: a mail client that cannot resolve names (Wine's
    // own drops such a recipient) still gets it, and one that can need not ask.
    std::vector<char> address = Writable(kSmtpPrefix + mail.recipient);
    std::vector<char> subject = Writable(mail.subject);
    std::vector<char> body = Writable(mail.body);
    MapiRecipDesc recipient{};
    recipient.ulRecipClass = MAPI_TO;
    recipient.lpszName = name.data();
    recipient.lpszAddress = address.data();
    MapiMessage message{};
    message.lpszSubject = subject.data();
    message.lpszNoteText = body.data();
    // Without a recipient the count stays 0 and the descriptor filled above is not passed on.
    if (!mail.recipient.empty()) {
        message.nRecipCount = 1;
        message.lpRecips = &recipient;
    }
    // Two texts for each attachment, the path and then the name; the descriptors in files point
    // into them.
    std::vector<std::vector<char>> fileTexts;
    std::vector<MapiFileDesc> files;
    fileTexts.reserve(mail.attachments.size() * 2); // the pointers taken below stay valid
    for (const MailAttachment& attachment : mail.attachments) {
        fileTexts.push_back(Writable(attachment.path));
        char* path = fileTexts.back().data();
        fileTexts.push_back(Writable(attachment.name));
        MapiFileDesc file{};
        // The position is a zero-based index into the body: 10 bytes give 9. An empty body is
        // handled apart because 0 - 1 would wrap to a huge unsigned value.
        file.nPosition = mail.body.empty() ? 0 : static_cast<ULONG>(mail.body.size() - 1);
        file.lpszPathName = path;
        file.lpszFileName = fileTexts.back().data();
        files.push_back(file);
    }
    message.nFileCount = static_cast<ULONG>(files.size());
    message.lpFiles = files.empty() ? nullptr : files.data();
    // No session is passed (0), so MAPI_LOGON_UI lets the client ask for a logon if it needs one.
    const ULONG result = send(0, reinterpret_cast<ULONG_PTR>(parent), &message, MAPI_LOGON_UI | MAPI_DIALOG, 0);
    if (result == SUCCESS_SUCCESS)
        return MapiOutcome::Sent;
    return result == MAPI_USER_ABORT ? MapiOutcome::Cancelled : MapiOutcome::Failed;
}

bool SendWithMapi(HWND parent, const MailMessage& mail)
{
    const MapiOutcome outcome = SendThroughMapi(parent, mail);
    // A cancelled mail counts as dealt with; otherwise SendMail would offer the user the same mail
    // again through the shell.
    return outcome == MapiOutcome::Sent || outcome == MapiOutcome::Cancelled;
}

MailRoute SendMail(HWND parent, const MailMessage& mail, const MailNavigate& navigate)
{
    if (SendWithMapi(parent, mail))
        return MailRoute::Mapi;
    const std::string address = MailtoAddress(mail);
    const auto opened = reinterpret_cast<INT_PTR>(
        ::ShellExecuteA(parent, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteA reports success as a value above 32; lower values are error codes.
    if (opened > 32)
        return MailRoute::Shell;
    // Calling an empty std::function would throw. The route is reported as Navigate in either
    // case.
    if (navigate)
        navigate(address);
    return MailRoute::Navigate;
}

void SendSupportMail(HWND parent, const std::string& levelDescription, const MailNavigate& navigate)
{
    SendMail(parent, SupportMail(levelDescription), navigate);
}

void SendRecommendationMail(HWND parent, const MailNavigate& navigate)
{
    SendMail(parent, RecommendationMail(), navigate);
}

void SendLogMail(HWND parent)
{
    UINT failure = 0;
    // The failing outcomes only choose a string here, and the one message box below shows it.
    switch (SendThroughMapi(parent, LogMail())) {
    case MapiOutcome::Sent:
    case MapiOutcome::Cancelled:
        return;
    case MapiOutcome::NoLibrary:
        failure = IDS_NO_MAPI_LIBRARY;
        break;
    case MapiOutcome::NoFunction:
        failure = IDS_NO_MAPI_FUNCTION;
        break;
    case MapiOutcome::Failed:
        failure = IDS_MAPI_SEND_FAILED;
        break;
    }
    const std::string text = LoadResourceString(failure);
    ::MessageBoxA(parent, text.c_str(), LoadResourceString(IDS_PROJNAME).c_str(), MB_OK | MB_ICONSTOP);
}
