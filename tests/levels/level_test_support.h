// What the level tests share: present settings kept in a table, and level keys written
// straight into the registry, past the code under test.
#pragma once

#include "levels/ic_browser_settings.h"
#include "levels/ic_level_collection.h"

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {

// The browser's and the add-on's present settings as a table: reads answer from it,
// writes change it and are recorded in order.
class TableBrowserSettings : public CICBrowserSettings {
public:
    TableBrowserSettings();

    SwitchState ReadSwitch(LevelSwitch id) override { return present[static_cast<size_t>(id)]; }
    void WriteSwitch(LevelSwitch id, SwitchState state) override;
    bool IsBrowser6OrLater() const override { return browser6; }

    void Set(LevelSwitch id, SwitchState state) { present[static_cast<size_t>(id)] = state; }
    SwitchState Get(LevelSwitch id) const { return present[static_cast<size_t>(id)]; }

    SwitchStates present;
    bool browser6 = true;
    std::vector<std::pair<LevelSwitch, SwitchState>> writes;
};

// Settings with one switch changed, for building states in a line.
SwitchStates With(SwitchStates states, LevelSwitch id, SwitchState state);

// "SOFTWARE\Adwarden\Levels\n", "...\FactoryLevels\n", "...\SaveLevel".
std::string UserLevelPath(int n);
std::string FactoryLevelPath(int n);
inline constexpr char kSaveLevelPath[] = "SOFTWARE\\Adwarden\\SaveLevel";
inline constexpr char kUserLevelsPath[] = "SOFTWARE\\Adwarden\\Levels";

// A level key as another program may have left it; an absent field writes no value.
struct StoredLevel {
    std::optional<std::string> name;
    std::optional<DWORD> settings;
    std::optional<DWORD> original;
    std::optional<DWORD> factoryLevel;
};
void WriteLevelKey(HKEY root, const std::string& path, const StoredLevel& level);
// One value of any type and size, the key created when missing.
void WriteRawValue(HKEY root, const std::string& path, const char* name, DWORD type, const void* data, DWORD size);
std::optional<DWORD> ReadRawDword(HKEY root, const std::string& path, const char* name);
std::optional<std::string> ReadRawString(HKEY root, const std::string& path, const char* name);
// The user's levels, one key each, named by the letters of names ("O" is the original
// level), every switch on.
void StoreUserLevels(const std::string& names);
// The levels' names in slider order, one letter each ("?" for a missing record).
std::string SliderOrder(const CICLevelCollection& levels);
// The names of the key's subkeys, in enumeration order.
std::vector<std::string> SubkeyNames(HKEY root, const std::string& path);

} // namespace test
