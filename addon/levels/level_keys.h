// Where levels live in the registry: the user's levels, the factory levels and the level
// saved while the add-on is disabled, all below the add-on's own key.
#pragma once

#include <windows.h>

#include <string>

namespace level_value {
inline constexpr char kSettings[] = "Settings";         // DWORD, the packed switches
inline constexpr char kName[] = "Name";                 // REG_SZ
inline constexpr char kOriginal[] = "Original";         // DWORD, 1 for the original level
inline constexpr char kFactoryLevel[] = "FactoryLevel"; // DWORD, signed; -1 for none
} // namespace level_value

struct LevelKey {
    HKEY root;
    std::string path;
};

// The key holding the user's levels "0", "1", ... (HKCU).
LevelKey UserLevelsKey();
// The user's level n; a negative n names the saved-while-disabled level.
LevelKey UserLevelKey(int n);
// The key holding the factory levels: HKCU "FactoryLevels" when the factory levels are
// kept per user, else HKLM "Levels".
LevelKey FactoryLevelsKey();
// Factory level n under that root; a negative n names that root's saved level key.
LevelKey FactoryLevelKey(int n);

// The number of subkeys; 0 when the key cannot be opened.
int CountSubkeys(const LevelKey& key);
