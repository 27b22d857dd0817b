// mail_recorder.dll: the Simple MAPI library of the recorder. Windows' mapi32.dll loads the
// library that the default mail client's "DLLPath" names and forwards MAPISendMail to it;
// this one records the message instead of sending it and answers what the test asked for.
#include "mail_record.h"
#include "recorder_registration.h"

#include <windows.h>
#include <mapi.h>

namespace {

std::string Text(LPCSTR text)
{
    return text ? text : "";
}

} // namespace

extern "C" ULONG WINAPI MAPISendMail(LHANDLE, ULONG_PTR uiParam, lpMapiMessage message, FLAGS flags, ULONG)
{
    if (!message)
        return MAPI_E_FAILURE;
    mail_recorder::RecordedMail mail;
    mail.route = "mapi";
    mail.parent = static_cast<DWORD>(uiParam); // a window handle, 32 bits on x64 too
    mail.flags = flags;
    mail.subject = Text(message->lpszSubject);
    mail.body = Text(message->lpszNoteText);
    if (message->nRecipCount && !message->lpRecips)
        return MAPI_E_INVALID_RECIPS;
    for (ULONG i = 0; i < message->nRecipCount; ++i) {
        const MapiRecipDesc& recipient = message->lpRecips[i];
        mail.recipients.push_back({recipient.ulRecipClass, Text(recipient.lpszName), Text(recipient.lpszAddress)});
    }
    if (message->nFileCount && !message->lpFiles)
        return MAPI_E_ATTACHMENT_NOT_FOUND;
    for (ULONG i = 0; i < message->nFileCount; ++i) {
        const MapiFileDesc& file = message->lpFiles[i];
        mail.attachments.push_back({file.nPosition, Text(file.lpszPathName), Text(file.lpszFileName)});
    }
    const std::string recordFile = mail_recorder::ReadRecordFile();
    if (recordFile.empty() || !mail_recorder::AppendRecord(recordFile, mail))
        return MAPI_E_FAILURE;
    return mail_recorder::ReadSendResult();
}
