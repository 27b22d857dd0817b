/*
 * Turns a fixed table of registry places into one line of text, in table order. Each row is read
 * afresh through CEnvironment::ReadValue on every call and nothing is kept here in between, so
 * lines taken before and after a change can be compared entry by entry.
 */
#include "settings_snapshot.h"

#include "environment.h"

#include <windows.h>

namespace browser {

namespace {

// The root, key and value name locate the setting; the label is only printed in front of the value
// name, so rows may share one.
struct Place {
    HKEY root;
    const char* key;
    const char* value;
    const char* label;
};

constexpr char kInternetZone[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\3";
constexpr char kMain[] = "Software\\Microsoft\\Internet Explorer\\Main";

// Row order is output order. "Expand Alt Text" is listed under two keys, and only the labels
// "main" and "add-on kept" tell the two entries apart.
const Place kPlaces[] = {
    {HKEY_CURRENT_USER, kInternetZone, "1400", "scripts"},
    {HKEY_CURRENT_USER, kInternetZone, "1C00", "java"},
    {HKEY_CURRENT_USER, kInternetZone, "1200", "activex"},
    {HKEY_CURRENT_USER, kInternetZone, "1A10", "cookies"},
    {HKEY_CURRENT_USER, kInternetZone, "1608", "meta refresh"},
    {HKEY_CURRENT_USER, kMain, "Display Inline Images", "main"},
    {HKEY_CURRENT_USER, kMain, "Play_Animations", "main"},
    {HKEY_CURRENT_USER, kMain, "Play_Background_Sounds", "main"},
    {HKEY_CURRENT_USER, kMain, "Expand Alt Text", "main"},
    {HKEY_CURRENT_USER, CEnvironment::kSettingsKey, "Expand Alt Text", "add-on kept"},
    {HKEY_CURRENT_USER, CEnvironment::kSettingsKey, "FlashEnabled", "add-on"},
    {HKEY_CURRENT_USER, CEnvironment::kSettingsKey, "MarqueeEnabled", "add-on"},
    {HKEY_CURRENT_USER, CEnvironment::kSettingsKey, "TimersEnabled", "add-on"},
    {HKEY_CURRENT_USER, CEnvironment::kSettingsKey, "MouseOversEnabled", "add-on"},
    {HKEY_CURRENT_USER, CEnvironment::kSettingsKey, "WarningsEnabled", "add-on"},
    {HKEY_CURRENT_USER, CEnvironment::kSettingsKey, "ResizeEnabled", "add-on"},
    {HKEY_CURRENT_USER, CEnvironment::kSettingsKey, "Query", "add-on"},
    {HKEY_CURRENT_USER, CEnvironment::kSettingsKey, "CurrentLevel", "add-on"},
    {HKEY_CURRENT_USER, CEnvironment::kSettingsKey, "Disabled", "add-on"},
};

} // namespace

std::string SettingsSnapshot()
{
    std::string line;
    for (const Place& place : kPlaces) {
        std::string value;
        bool number = false;
        // Numbers stay bare and other values get quotes, so the number 3 gives Query=3 and the
        // text 3 gives Query="3". The quotes also keep a stored text "absent" distinct from a
        // failed read.
        if (!CEnvironment::ReadValue(place.root, place.key, place.value, value, number))
            value = "absent";
        else if (!number)
            value = "\"" + value + "\"";
        line += std::string(line.empty() ? "" : ", ") + place.label + " " + place.value + "=" + value;
    }
    return line;
}

} // namespace browser
