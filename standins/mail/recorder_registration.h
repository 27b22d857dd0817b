// Putting the mail recorder in place as the machine's mail client and taking it away again
// (see mail_recorder_config.h for the keys), and the recorder's own settings.
//
// Registering keeps what it replaces (the previous default mail client and mailto: open
// command) in the recorder's key, so that unregistering, from this process or another,
// puts the machine back as it was.
#pragma once

#include <windows.h>

#include <string>

namespace mail_recorder {

// `folder` holds mail_recorder.dll and mail_recorder.exe; every mail is appended to
// recordFile. False when a key cannot be written.
bool RegisterMailRecorder(const std::string& folder, const std::string& recordFile);
// Restores the mail client and mailto: command found at registration and removes the
// recorder's key. Nothing to do when it is not registered.
void UnregisterMailRecorder();

// What the recorder's MAPISendMail answers from now on (SUCCESS_SUCCESS at registration).
bool SetSendResult(ULONG result);
// Points the mailto: open command at a program that does not exist, so the shell cannot
// open mailto: addresses (until unregistering).
bool BreakMailtoCommand();

std::string ReadRecordFile();
ULONG ReadSendResult();

// The recorder registered for the lifetime of the object (tests).
class CMailRecorderRegistration {
public:
    CMailRecorderRegistration(const std::string& folder, const std::string& recordFile)
        : m_bRegistered(RegisterMailRecorder(folder, recordFile))
    {
    }
    ~CMailRecorderRegistration() { UnregisterMailRecorder(); }
    CMailRecorderRegistration(const CMailRecorderRegistration&) = delete;
    CMailRecorderRegistration& operator=(const CMailRecorderRegistration&) = delete;

    bool Registered() const noexcept { return m_bRegistered; }

private:
    bool m_bRegistered;
};

} // namespace mail_recorder
