#include "foundation/settings.h"

#include "foundation/utilities.h"
#include "resources/resource.h"
#include "winlib/handles.h"

#include <cstdio>

namespace {

void ReportCreateFailure()
{
    ShowWarningBox(::GetActiveWindow(), names::kRegCreateFailed);
}

void ReportSetFailure(HKEY root, const char* name)
{
    char text[512];
    // A long value name is cut so that the text and its terminator fit the 512 bytes.
    std::snprintf(text, sizeof text, names::kRegSetFailedFormat, RegistryRootName(root), name);
    ShowWarningBox(::GetActiveWindow(), text);
}

// Reads never create a key under an arbitrary root.
winlib::RegKey OpenExistingKey(HKEY root, const char* keyPath, REGSAM access)
{
    winlib::RegKey key;
    // Callers take a nonempty key as an open one, so a failed open must hand back an empty key.
    if (::RegOpenKeyExA(root, keyPath, 0, access, key.put()) != ERROR_SUCCESS)
        key.release();
    return key;
}

winlib::RegKey CreateKey(HKEY root, const char* keyPath, REGSAM access)
{
    winlib::RegKey key;
    if (::RegCreateKeyExA(root, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, key.put(),
                          nullptr) != ERROR_SUCCESS)
        key.release();
    return key;
}

// The settings key is created on first use, for reads as well as writes; failing that is
// something the user must hear about.
winlib::RegKey OpenSettingsKey(REGSAM access)
{
    winlib::RegKey key = CreateKey(HKEY_CURRENT_USER, names::kSettingsKey, access);
    if (!key)
        ReportCreateFailure();
    return key;
}

std::optional<DWORD> QueryDword(HKEY key, const char* name)
{
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    if (::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS)
        return std::nullopt;
    // A value of another type or width counts as absent, so the caller's default applies instead
    // of a misread number. Data longer than four bytes already fails in the query above.
    if (type != REG_DWORD || size != sizeof value)
        return std::nullopt;
    return value;
}

// nullopt when absent or not a string; the text up to the first NUL otherwise (a value
// written by another program need not be terminated).
std::optional<std::string> QueryString(HKEY key, const char* name)
{
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    // REG_EXPAND_SZ text is accepted but returned as stored, with its %NAME% parts not expanded.
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return std::nullopt;
    // The first query gave only the size in bytes. If the value grows before the second query,
    // that one fails and the value counts as absent; if it shrinks, the resize below cuts the
    // buffer to what was read.
    std::string buffer(size, '\0');
    if (size != 0 &&
        ::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) != ERROR_SUCCESS)
        return std::nullopt;
    buffer.resize(size);
    const size_t end = buffer.find('\0');
    if (end != std::string::npos)
        buffer.resize(end);
    return buffer;
}

// An empty value counts as missing and gives way to the default; a null default stands for the
// empty string.
std::string StringOrDefault(const std::optional<std::string>& value, const char* defaultValue)
{
    if (value && !value->empty())
        return *value;
    return defaultValue ? std::string(defaultValue) : std::string();
}

// The value is written through key; root serves only to name the hive in the warning.
bool SetValue(HKEY root, HKEY key, const char* name, DWORD type, const void* data, DWORD size)
{
    if (::RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS)
        return true;
    ReportSetFailure(root, name);
    return false;
}

bool SetSettingValue(const char* name, DWORD type, const void* data, DWORD size)
{
    const winlib::RegKey key = OpenSettingsKey(KEY_SET_VALUE);
    // When the key could not be opened, OpenSettingsKey has already told the user, so this only
    // returns false.
    return key && SetValue(HKEY_CURRENT_USER, key.get(), name, type, data, size);
}

// reportCreateFailure silences only a failure to create the key; a failure to set the value is
// reported in either case.
bool WriteRegValue(HKEY root, const char* keyPath, const char* name, DWORD type, const void* data, DWORD size,
                   bool reportCreateFailure)
{
    const winlib::RegKey key = CreateKey(root, keyPath, KEY_SET_VALUE);
    if (!key) {
        if (reportCreateFailure)
            ReportCreateFailure();
        return false;
    }
    return SetValue(root, key.get(), name, type, data, size);
}

// The HKCU value when present and not empty, else the HKLM value with the given default.
std::string ReadUserThenMachine(const StringSetting& s, const char* machineDefault)
{
    std::string value = ReadSetting(s);
    if (value.empty())
        value = ReadRegString(HKEY_LOCAL_MACHINE, names::kSettingsKey, s.name, machineDefault);
    return value;
}

} // namespace

bool ReadSettingBool(const char* name, bool defaultValue)
{
    // Booleans are stored as a DWORD of 0 or 1, and any nonzero value reads as true.
    return ReadSettingDword(name, defaultValue ? 1 : 0) != 0;
}

DWORD ReadSettingDword(const char* name, DWORD defaultValue)
{
    // Even this read may create the settings key, and may show the warning box before falling back
    // to the default.
    const winlib::RegKey key = OpenSettingsKey(KEY_QUERY_VALUE);
    if (!key)
        return defaultValue;
    return QueryDword(key.get(), name).value_or(defaultValue);
}

std::string ReadSettingString(const char* name, const char* defaultValue)
{
    // The caller cannot tell an absent value from an empty one here; ReadStoredSettingString keeps
    // the two apart.
    return StringOrDefault(ReadStoredSettingString(name), defaultValue);
}

std::optional<std::string> ReadStoredSettingString(const char* name)
{
    const winlib::RegKey key = OpenSettingsKey(KEY_QUERY_VALUE);
    if (!key)
        return std::nullopt;
    return QueryString(key.get(), name);
}

bool WriteSettingBool(const char* name, bool value)
{
    return WriteSettingDword(name, value ? 1 : 0);
}

bool WriteSettingDword(const char* name, DWORD value)
{
    return SetSettingValue(name, REG_DWORD, &value, sizeof value);
}

bool WriteSettingString(const char* name, const std::string& value)
{
    // The size includes the terminating NUL, so "abc" is stored as 4 bytes. QueryString stops at
    // the first NUL, so text after an embedded one would not be read back.
    return SetSettingValue(name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

bool WriteSettingBinary(const char* name, const void* data, DWORD length)
{
    return SetSettingValue(name, REG_BINARY, data, length);
}

void DeleteSetting(const char* name)
{
    // Opened without creating, since a missing key has nothing to delete. No outcome is reported
    // to the caller or the user.
    const winlib::RegKey key = OpenExistingKey(HKEY_CURRENT_USER, names::kSettingsKey, KEY_SET_VALUE);
    if (key)
        ::RegDeleteValueA(key.get(), name);
}

DWORD ReadRegDword(HKEY root, const char* keyPath, const char* name, DWORD defaultValue)
{
    const winlib::RegKey key = OpenExistingKey(root, keyPath, KEY_QUERY_VALUE);
    if (!key)
        return defaultValue;
    return QueryDword(key.get(), name).value_or(defaultValue);
}

std::string ReadRegString(HKEY root, const char* keyPath, const char* name, const char* defaultValue)
{
    return ReadRegStringInView(root, keyPath, name, defaultValue, 0);
}

std::string ReadRegStringInView(HKEY root, const char* keyPath, const char* name, const char* defaultValue, REGSAM view)
{
    const winlib::RegKey key = OpenExistingKey(root, keyPath, KEY_QUERY_VALUE | view);
    if (!key)
        return StringOrDefault(std::nullopt, defaultValue);
    return StringOrDefault(QueryString(key.get(), name), defaultValue);
}

std::vector<BYTE> ReadRegBinary(HKEY root, const char* keyPath, const char* name)
{
    const winlib::RegKey key = OpenExistingKey(root, keyPath, KEY_QUERY_VALUE);
    if (!key)
        return {};
    DWORD type = 0;
    DWORD size = 0;
    // An absent value, one of another type and one with no data all come back as an empty vector.
    if (::RegQueryValueExA(key.get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_BINARY)
        return {};
    std::vector<BYTE> data(size);
    if (size != 0 && ::RegQueryValueExA(key.get(), name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
        return {};
    data.resize(size);
    return data;
}

bool WriteRegDword(HKEY root, const char* keyPath, const char* name, DWORD value)
{
    return WriteRegValue(root, keyPath, name, REG_DWORD, &value, sizeof value, true);
}

bool WriteRegString(HKEY root, const char* keyPath, const char* name, const std::string& value)
{
    // Unlike the DWORD and binary writers, this one returns false without a warning when the key
    // cannot be created.
    return WriteRegValue(root, keyPath, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1), false);
}

bool WriteRegBinary(HKEY root, const char* keyPath, const char* name, const void* data, DWORD length)
{
    return WriteRegValue(root, keyPath, name, REG_BINARY, data, length, true);
}

DWORD ReadRestrictionMask(const char* name)
{
    // A bit set under either root applies, so the user's mask can add to the machine's but not
    // clear it: 1 under HKCU and 4 under HKLM give 5.
    return ReadRegDword(HKEY_CURRENT_USER, names::kSettingsKey, name, 0) |
           ReadRegDword(HKEY_LOCAL_MACHINE, names::kSettingsKey, name, 0);
}

// RegDeleteKeyA refuses a key that still has subkeys, so the children are deleted first, depth
// first, each with this key's handle as its root.
bool DeleteRegTree(HKEY root, const char* keyPath)
{
    {
        // The inner block ends this handle's life before the key itself is deleted; a deleted key
        // lingers until its last handle is closed.
        const winlib::RegKey key = OpenExistingKey(root, keyPath, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE);
        if (!key)
            return false;
        DWORD subkeys = 0;
        if (::RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
            // From the last index down, so deleting does not shift the ones still to come.
            for (DWORD index = subkeys; index-- > 0;) {
                char name[256];
                DWORD length = sizeof name;
                // A subkey that cannot be read or deleted is passed over; it then makes the final
                // RegDeleteKeyA fail, so the caller still gets false.
                if (::RegEnumKeyExA(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) ==
                    ERROR_SUCCESS)
                    DeleteRegTree(key.get(), name);
            }
        }
    }
    return ::RegDeleteKeyA(root, keyPath) == ERROR_SUCCESS;
}

void DeleteRegValues(HKEY root, const char* keyPath)
{
    const winlib::RegKey key = OpenExistingKey(root, keyPath, KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (!key)
        return;
    DWORD values = 0;
    DWORD maxNameLength = 0;
    if (::RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, &maxNameLength,
                           nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return;
    // The reported maximum leaves out the terminating NUL, hence one more.
    std::string name(maxNameLength + 1, '\0');
    // Downwards, so a deletion does not move the values still to be visited.
    for (DWORD index = values; index-- > 0;) {
        // Set again each time round, because RegEnumValueA overwrites it with the length of the
        // name it found.
        DWORD length = static_cast<DWORD>(name.size());
        // A zero length is the key's unnamed default value, which stays, as do the subkeys.
        if (::RegEnumValueA(key.get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) ==
                ERROR_SUCCESS &&
            length != 0)
            ::RegDeleteValueA(key.get(), name.c_str());
    }
}

const char* RegistryRootName(HKEY root)
{
    // Only the predefined root handles are recognised; a handle to an opened key gives
    // "UnknownBase".
    if (root == HKEY_CURRENT_USER)
        return "CurrentUser";
    if (root == HKEY_LOCAL_MACHINE)
        return "LocalMachine";
    if (root == HKEY_CLASSES_ROOT)
        return "ClassesROOT";
    return "UnknownBase";
}

HWND ReadWindowSetting(const DwordSetting& s)
{
    const HWND window = static_cast<HWND>(ULongToHandle(ReadSetting(s)));
    // A stored handle can outlive its window, so one that no longer names a window reads as
    // nullptr, just like a stored 0.
    return window && ::IsWindow(window) ? window : nullptr;
}

bool WriteWindowSetting(const DwordSetting& s, HWND window)
{
    return WriteSetting(s, HandleToUlong(window)); // window handles are 32-bit on x64 too
}

DWORD ReadCloseWaitTime()
{
    const DWORD ms = ReadSetting(setting::CloseWaitTime);
    // Zero is never returned: a stored 0 becomes 10, while 250 stays 250.
    return ms == 0 ? 10 : ms;
}

bool FactoryIsLocal()
{
    // The machine's value overrides the user's, even when it is 0. 0xFFFFFFFF serves as the mark
    // for "not there", so a stored value of that number also falls through to the user's setting.
    const DWORD machine = ReadRegDword(HKEY_LOCAL_MACHINE, names::kSettingsKey, setting::FactoryIsLocal.name, 0xFFFFFFFF);
    if (machine != 0xFFFFFFFF)
        return machine != 0;
    return ReadSetting(setting::FactoryIsLocal);
}

std::string ReadWebSite()
{
    return ReadUserThenMachine(setting::WebSite, names::kBuiltInWebSite);
}

std::string ReadDisplayWebSite()
{
    return ReadUserThenMachine(setting::DisplayWebSite, names::kBuiltInDisplayWebSite);
}

std::string ReadSupportEmail()
{
    // The null machine default leaves the text empty when neither root has one, which is what lets
    // the string resource step in.
    std::string value = ReadUserThenMachine(setting::SupportEmail, nullptr);
    if (value.empty())
        value = LoadResourceString(IDS_SUPPORT_EMAIL);
    return value;
}
