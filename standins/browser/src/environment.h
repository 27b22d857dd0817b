// What a scenario sets up around the browser, in the real places: settings and
// other registry values, files (%APPDATA% and %WINDIR% expanded), security zone
// mappings, the registration of the toolbar bands; and the reset that gives every
// scenario run the same start in a shared prefix.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace browser {

class CEnvironment {
public:
    static const char* const kSettingsKey;     // "SOFTWARE\Adwarden"
    static const char* const kAddonClsid;
    static const char* const kRecordingClsid;
    static const char* const kToolbarKey;      // the browser's list of toolbar bands (HKLM)
    // The View menu's memory (HKCU): a DWORD per band CLSID (0: hidden; absent: shown) and
    // "Locked".
    static const char* const kToolbarStateKey;

    // Root by name: HKCU, HKLM, HKCR.
    static HKEY Root(const std::string& name);
    static bool SetDword(HKEY root, const std::string& key, const std::string& name, DWORD value);
    static bool SetString(HKEY root, const std::string& key, const std::string& name, const std::string& value);
    static bool DeleteValue(HKEY root, const std::string& key, const std::string& name);
    // Reads a value as text ("123" for a DWORD); false when absent.
    static bool ReadValue(HKEY root, const std::string& key, const std::string& name, std::string& value, bool& isNumber);

    static std::string ExpandPath(const std::string& path);
    static bool WriteTextFile(const std::string& path, const std::string& text);
    static bool ReadTextFile(const std::string& path, std::string& text);
    static bool FileExists(const std::string& path);

    // cookie URL "NAME=VALUE": a persistent cookie of the address, through the browser's own
    // call, written to its cookie file at once (it expires in 2100).
    static bool SetCookie(const std::string& url, const std::string& nameValue);
    // cookie clear: every cookie file out of the URL cache; how many could not go.
    static int ClearCookies();

    // zone PATTERN N: "[scheme://][*.]host" under the ZoneMap\Domains key.
    static bool MapZone(const std::string& pattern, DWORD zone, std::string& error);

    // Clears the add-on's settings (both roots), its data folder, the zone mappings and
    // the recording band's configuration; what could not be cleared, or empty.
    static std::string Reset();

    // Registers the wanted bands (regsvr32, as an installer does) and takes the others
    // off the toolbar list. A DLL without DllRegisterServer is skipped with a note.
    static void PrepareBands(const std::string& addonPath, const std::string& recordingPath, bool wantAddon,
                             bool wantRecording);

    // Puts the zones stand-in (standins/zones) over Wine's zone classes, so that the
    // add-on can map sites to zones and set zone policies as in the browser.
    static void PrepareZones(const std::string& standInPath);
    // Registers the Flash control stand-in (standins/flash) in the test prefix.
    static void PrepareFlash(const std::string& standInPath);
    // Registers the history store stand-in (standins/history) in the test prefix.
    static void PrepareHistory(const std::string& standInPath);
};

} // namespace browser
