/*
 * Builds root and path pairs for the registry keys that hold levels and counts the subkeys below
 * such a key. The key functions only compose strings; CountSubkeys is the one that opens a key.
 * The factory functions ask FactoryIsLocal at every call, so a LevelKey built earlier does not
 * follow a later change of that answer.
 */
#include "levels/level_keys.h"

#include "foundation/names.h"
#include "foundation/settings.h"
#include "winlib/handles.h"

namespace {

std::string Below(const char* subkey)
{
    return std::string(names::kSettingsKey) + "\\" + subkey;
}

// "%s\Levels\%d" and its kin; the saved level has a key of its own instead of a number.
LevelKey Numbered(HKEY root, const char* folder, int n)
{
    // Any negative n gives the same key and ignores folder: "Levels" with 3 ends in \Levels\3,
    // with -1 in \SaveLevel.
    if (n < 0)
        return {root, Below("SaveLevel")};
    return {root, Below(folder) + "\\" + std::to_string(n)};
}

} // namespace

LevelKey UserLevelsKey()
{
    return {HKEY_CURRENT_USER, Below("Levels")};
}

LevelKey UserLevelKey(int n)
{
    return Numbered(HKEY_CURRENT_USER, "Levels", n);
}

LevelKey FactoryLevelsKey()
{
    if (FactoryIsLocal())
        return {HKEY_CURRENT_USER, Below("FactoryLevels")};
    return {HKEY_LOCAL_MACHINE, Below("Levels")};
}

LevelKey FactoryLevelKey(int n)
{
    if (FactoryIsLocal())
        return Numbered(HKEY_CURRENT_USER, "FactoryLevels", n);
    return Numbered(HKEY_LOCAL_MACHINE, "Levels", n);
}

int CountSubkeys(const LevelKey& key)
{
    winlib::RegKey opened;
    if (::RegOpenKeyExA(key.root, key.path.c_str(), 0, KEY_QUERY_VALUE, opened.put()) != ERROR_SUCCESS) {
        opened.release();
        return 0;
    }
    DWORD subkeys = 0;
    if (::RegQueryInfoKeyA(opened.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return 0;
    // Without the cap, a count above the largest int would turn negative in the cast.
    return subkeys > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(subkeys);
}
