/*
 * Gives the level tests their fake browser settings and direct access to the registry. Levels are
 * written and read here without the classes under test, so an error in loading cannot be hidden by
 * a matching one in saving. The writers build on WriteRawValue, which stores any type and size,
 * and the typed readers build on ReadRaw, which returns type and bytes as they are. A value of the
 * wrong type or size reads as missing.
 */
#include "level_test_support.h"

#include "levels/settings_packing.h"
#include "winlib/handles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace test {

TableBrowserSettings::TableBrowserSettings() : present(AllSwitches(SwitchState::On)) {}

// Updates the table and logs the write in order. Set alone does not log, which lets a test change
// the present state without leaving a trace.
void TableBrowserSettings::WriteSwitch(LevelSwitch id, SwitchState state)
{
    Set(id, state);
    writes.emplace_back(id, state);
}

// Works on its own copy, so the caller's states stay as they are.
SwitchStates With(SwitchStates states, LevelSwitch id, SwitchState state)
{
    states[static_cast<size_t>(id)] = state;
    return states;
}

// The number is a position among the stored levels, not a slider index.
std::string UserLevelPath(int n)
{
    return std::string(kUserLevelsPath) + "\\" + std::to_string(n);
}

std::string FactoryLevelPath(int n)
{
    return "SOFTWARE\\Adwarden\\FactoryLevels\\" + std::to_string(n);
}

// Creates the key or opens an existing one. The assertions need a void function, and a failure
// leaves only this helper, not the test that called it.
void WriteRawValue(HKEY root, const std::string& path, const char* name, DWORD type, const void* data, DWORD size)
{
    winlib::RegKey key;
    ASSERT_EQ(::RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(::RegSetValueExA(key.get(), name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
}

void WriteLevelKey(HKEY root, const std::string& path, const StoredLevel& level)
{
    winlib::RegKey key;
    // Makes the key exist even when the level has no values to write.
    ASSERT_EQ(::RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.put(), nullptr),
              ERROR_SUCCESS);
    // Fields without a value are skipped, not deleted, so a second call can overlay part of a
    // stored level. The size of a string includes its terminating null.
    if (level.name)
        WriteRawValue(root, path, "Name", REG_SZ, level.name->c_str(), static_cast<DWORD>(level.name->size() + 1));
    if (level.settings)
        WriteRawValue(root, path, "Settings", REG_DWORD, &*level.settings, sizeof(DWORD));
    if (level.original)
        WriteRawValue(root, path, "Original", REG_DWORD, &*level.original, sizeof(DWORD));
    if (level.factoryLevel)
        WriteRawValue(root, path, "FactoryLevel", REG_DWORD, &*level.factoryLevel, sizeof(DWORD));
}

namespace {

// The value's type and bytes; nullopt when the key or the value is missing.
std::optional<std::pair<DWORD, std::vector<BYTE>>> ReadRaw(HKEY root, const std::string& path, const char* name)
{
    winlib::RegKey key;
    if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS) {
        key.release();
        return std::nullopt;
    }
    DWORD type = 0;
    DWORD size = 0;
    // The first query asks only for the type and the size, to know how large the buffer must be.
    if (::RegQueryValueExA(key.get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::vector<BYTE> bytes(size);
    // An empty value is complete already, and an empty vector may have no buffer to pass.
    if (size != 0 && ::RegQueryValueExA(key.get(), name, nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    bytes.resize(size);
    return std::make_pair(type, bytes);
}

} // namespace

std::optional<DWORD> ReadRawDword(HKEY root, const std::string& path, const char* name)
{
    const auto raw = ReadRaw(root, path, name);
    if (!raw || raw->first != REG_DWORD || raw->second.size() != sizeof(DWORD))
        return std::nullopt;
    DWORD value;
    // Copied because the bytes come from a plain byte buffer, not from a DWORD object.
    memcpy(&value, raw->second.data(), sizeof value);
    return value;
}

std::optional<std::string> ReadRawString(HKEY root, const std::string& path, const char* name)
{
    const auto raw = ReadRaw(root, path, name);
    if (!raw || raw->first != REG_SZ)
        return std::nullopt;
    std::string text(raw->second.begin(), raw->second.end());
    // Cuts at the first null; without one, find gives npos and the whole text is kept.
    return text.substr(0, text.find('\0'));
}

// A key that cannot be opened gives an empty list, the same as a key without subkeys.
std::vector<std::string> SubkeyNames(HKEY root, const std::string& path)
{
    std::vector<std::string> names;
    winlib::RegKey key;
    if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_ENUMERATE_SUB_KEYS, key.put()) != ERROR_SUCCESS) {
        key.release();
        return names;
    }
    char name[260];
    for (DWORD index = 0;; ++index) {
        // The call overwrites the length with that of the name found, so it has to be set to the
        // buffer size again each time.
        DWORD length = sizeof name;
        if (::RegEnumKeyExA(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}

// One level for each letter, numbered by its place: "AOB" fills keys 0, 1 and 2, and "O" is marked
// as the original. Keys with higher numbers from an earlier call stay, so a test that stores twice
// wipes the settings first.
void StoreUserLevels(const std::string& names)
{
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string name(1, names[i]);
        WriteLevelKey(HKEY_CURRENT_USER, UserLevelPath(static_cast<int>(i)),
                      StoredLevel{name, PackSettings(AllSwitches(SwitchState::On)), name == "O" ? 1u : 0u, {}});
    }
}

// Walks slider indices, so a hidden original is left out. A missing record shows as "?" instead of
// ending the test with a null access.
std::string SliderOrder(const CICLevelCollection& levels)
{
    std::string order;
    for (int i = 0; i < levels.SliderCount(); ++i)
        order += levels.RecordAt(i) ? levels.RecordAt(i)->Name() : "?";
    return order;
}

} // namespace test
