/*
 * Builds the service's settings from its Parameters key, starting from the defaults in the struct.
 * Values are read one by one, and one that is missing, of another type or too large falls back on
 * its own without affecting the rest, so loading has no failure to report.
 */
#include "standin_settings.h"

#include "winlib/handles.h"

namespace messenger_standin {
namespace {

DWORD ReadDword(HKEY key, const char* name, DWORD fallback)
{
    DWORD value = 0, type = 0, size = sizeof(value);
    if (::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        return fallback;
    return value;
}

std::string ReadString(HKEY key, const char* name)
{
    // One byte is held back from the zeroed buffer, so text stored without a terminating null
    // still ends properly. That leaves 259 bytes, or 258 characters plus null; a longer value
    // fails to read and counts as absent.
    char buffer[MAX_PATH] = {};
    DWORD type = 0, size = sizeof(buffer) - 1;
    if (::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return {};
    return buffer;
}

std::string DefaultRecordFile()
{
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    // For "C:\dir\m.exe" the last backslash is at 6, so erasing from 7 leaves "C:\dir\". Without a
    // backslash, npos + 1 wraps to 0 and the folder becomes empty.
    folder.erase(folder.find_last_of('\\') + 1);
    return folder + "messenger_record.txt";
}

} // namespace

std::string ParametersKeyPath(const std::string& serviceName)
{
    // The two constants bring their own backslashes: "Messenger" gives
    // SYSTEM\CurrentControlSet\Services\Messenger\Parameters.
    return kServicesKey + serviceName + kParametersSubkey;
}

CStandinSettings CStandinSettings::Load(const std::string& serviceName)
{
    CStandinSettings settings;
    winlib::RegKey key;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, ParametersKeyPath(serviceName).c_str(), 0, KEY_READ,
                        key.put()) == ERROR_SUCCESS) {
        // The number is not checked against the enum. One outside it ends in the `default`
        // branches of the service, which behave as Normal.
        settings.startMode = static_cast<StartMode>(
            ReadDword(key.get(), kStartModeValue, static_cast<DWORD>(StartMode::Normal)));
        settings.stopMode = static_cast<StopMode>(
            ReadDword(key.get(), kStopModeValue, static_cast<DWORD>(StopMode::Normal)));
        settings.steps = ReadDword(key.get(), kStepsValue, kDefaultSteps);
        settings.stepTime = ReadDword(key.get(), kStepTimeValue, kDefaultStepTime);
        settings.waitHint = ReadDword(key.get(), kWaitHintValue, kDefaultWaitHint);
        settings.recordFile = ReadString(key.get(), kRecordFileValue);
    }
    // Reached with an empty path when the key or the value is missing, or when the value could not
    // be read as a string.
    if (settings.recordFile.empty())
        settings.recordFile = DefaultRecordFile();
    return settings;
}

} // namespace messenger_standin
