// Where the mail recorder is registered and where it keeps its record. Shared by the
// recorder's two halves (the mail provider library and the mailto: handler program), the
// tests and the demo, so the names live in one place.
//
// The recorder is made the machine's mail client the way a real one is: the default value
// of HKLM "Software\Clients\Mail" names it, its own key there holds "DLLPath" (the library
// that Windows' mapi32.dll forwards MAPISendMail to), and the mailto: protocol's open
// command names its program. Its own settings sit beside "DLLPath".
#pragma once

#include <windows.h>

namespace mail_recorder {

inline constexpr char kClientName[] = "Mail Recorder";
inline constexpr char kMailClientsKey[] = "Software\\Clients\\Mail";
inline constexpr char kClientKey[] = "Software\\Clients\\Mail\\Mail Recorder";
inline constexpr char kDllPathValue[] = "DLLPath";
inline constexpr char kMailtoCommandKey[] = "Software\\Classes\\mailto\\shell\\open\\command";

// Values of the client key.
inline constexpr char kRecordFileValue[] = "RecordFile"; // string, file every mail is appended to
inline constexpr char kSendResultValue[] = "SendResult"; // DWORD, what MAPISendMail answers (0 when absent)

inline constexpr char kLibraryName[] = "mail_recorder.dll";
inline constexpr char kProgramName[] = "mail_recorder.exe";

} // namespace mail_recorder
