/*
 * Makes the recorder the machine's mail client in the registry, undoes that, and holds the
 * settings the recorder reads while running. Registering first saves the current mail client and
 * mailto: command under the recorder's own key, then overwrites them; unregistering writes them
 * back and deletes that key. The "Had..." flags do double duty: 0 or 1 tells whether a value
 * existed, and a missing flag means nothing has been saved yet. Everything lives under
 * HKEY_LOCAL_MACHINE, so separate processes see the same settings.
 */
#include "recorder_registration.h"

#include "mail_recorder_config.h"

#include "winlib/handles.h"

#include <mapi.h>

#include <vector>

namespace mail_recorder {
namespace {

// What registration replaced, kept in the recorder's key. A missing value is kept as
// absent, told apart from an empty one by the "Had..." flag.
constexpr char kPreviousClientValue[] = "PreviousClient";
constexpr char kHadClientValue[] = "HadPreviousClient";
constexpr char kPreviousCommandValue[] = "PreviousMailtoCommand";
constexpr char kHadCommandValue[] = "HadPreviousMailtoCommand";

// A null name reads the key's default value. On failure value is left as it was, so callers pass
// in an empty string to get empty for "absent".
bool ReadString(const char* keyPath, const char* name, std::string& value)
{
    winlib::RegKey key;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return false;
    DWORD type = 0, size = 0;
    if (::RegQueryValueExA(key.get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    // Registry strings need not be stored with a terminator; the extra zero byte guarantees one
    // for the assignment below.
    std::vector<char> buffer(size + 1, '\0');
    if (::RegQueryValueExA(key.get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
        ERROR_SUCCESS)
        return false;
    value = buffer.data();
    return true;
}

// The fallback also covers a value of another type or one too large for a DWORD.
DWORD ReadDword(const char* keyPath, const char* name, DWORD fallback)
{
    winlib::RegKey key;
    DWORD value = 0, size = sizeof value, type = 0;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS ||
        ::RegQueryValueExA(key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        return fallback;
    return value;
}

bool WriteString(const char* keyPath, const char* name, const std::string& value)
{
    winlib::RegKey key;
    return ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(),
                             nullptr) == ERROR_SUCCESS &&
           ::RegSetValueExA(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

bool WriteDword(const char* keyPath, const char* name, DWORD value)
{
    winlib::RegKey key;
    return ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(),
                             nullptr) == ERROR_SUCCESS &&
           ::RegSetValueExA(key.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
               ERROR_SUCCESS;
}

void RestoreString(const char* keyPath, const char* name, bool had, const std::string& value)
{
    if (had) {
        WriteString(keyPath, name, value);
        return;
    }
    // The value did not exist before, so it is deleted rather than emptied. The key is opened, not
    // created, because a missing key has nothing to delete.
    winlib::RegKey key;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_SET_VALUE, key.put()) == ERROR_SUCCESS)
        ::RegDeleteValueA(key.get(), name);
}

// Keeps the value found at keyPath/name under the recorder's key, once: a second
// registration must not take the recorder itself for what it replaced.
void KeepPrevious(const char* keyPath, const char* name, const char* keptValue, const char* hadValue)
{
    // The flag is stored as 0 or 1, so reading 2 can only be the fallback for a missing flag.
    if (ReadDword(kClientKey, hadValue, 2) != 2)
        return;
    std::string previous;
    const bool had = ReadString(keyPath, name, previous);
    WriteString(kClientKey, keptValue, previous);
    // Written after the saved text, because the flag's presence is what stops a later call from
    // saving again.
    WriteDword(kClientKey, hadValue, had ? 1 : 0);
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

bool RegisterMailRecorder(const std::string& folder, const std::string& recordFile)
{
    // Both saves must precede the writes below, which replace the very values they read.
    KeepPrevious(kMailClientsKey, nullptr, kPreviousClientValue, kHadClientValue);
    KeepPrevious(kMailtoCommandKey, nullptr, kPreviousCommandValue, kHadCommandValue);
    // With folder "C:\mail" the library path becomes "C:\mail\mail_recorder.dll"; an existing
    // final backslash is not doubled.
    const std::string base = folder.empty() || folder.back() == '\\' ? folder : folder + "\\";
    // The chain stops at the first failure and leaves earlier writes in place. The recorder's own
    // values come first, so it is not named as mail client before its library path exists.
    // Registering again also resets the send result to success.
    return WriteString(kClientKey, kDllPathValue, base + kLibraryName) &&
           WriteString(kClientKey, kRecordFileValue, recordFile) &&
           WriteDword(kClientKey, kSendResultValue, SUCCESS_SUCCESS) &&
           WriteString(kMailClientsKey, nullptr, kClientName) &&
           WriteString(kMailtoCommandKey, nullptr, Quoted(base + kProgramName) + " \"%1\"");
}

void UnregisterMailRecorder()
{
    if (ReadDword(kClientKey, kHadClientValue, 2) == 2)
        return; // not registered
    std::string previous;
    ReadString(kClientKey, kPreviousClientValue, previous);
    RestoreString(kMailClientsKey, nullptr, ReadDword(kClientKey, kHadClientValue, 0) != 0, previous);
    // ReadString leaves its output alone on failure, so the client's name would otherwise be
    // carried over into the mailto: command.
    previous.clear();
    ReadString(kClientKey, kPreviousCommandValue, previous);
    RestoreString(kMailtoCommandKey, nullptr, ReadDword(kClientKey, kHadCommandValue, 0) != 0, previous);
    ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, kClientKey);
}

// MAPISendMail reads this value on each recorded mail, so a change applies from the next one
// without registering again.
bool SetSendResult(ULONG result)
{
    return WriteDword(kClientKey, kSendResultValue, result);
}

bool BreakMailtoCommand()
{
    // The saved command is not touched, so unregistering still restores the earlier one, and
    // registering again puts the recorder's command back.
    return WriteString(kMailtoCommandKey, nullptr, "\"C:\\no such folder\\no such mailer.exe\" \"%1\"");
}

std::string ReadRecordFile()
{
    std::string path;
    // The result is ignored because path simply stays empty on failure, which both the library and
    // the program treat as having nowhere to record.
    ReadString(kClientKey, kRecordFileValue, path);
    return path;
}

ULONG ReadSendResult()
{
    return ReadDword(kClientKey, kSendResultValue, SUCCESS_SUCCESS);
}

} // namespace mail_recorder
