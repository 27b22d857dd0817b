// The settings store: named values of HKCU "SOFTWARE\Adwarden" and registry access under
// any root. Nothing is cached: every call opens the key, touches one value and closes it,
// so a change made by one copy of the add-on is seen by every other copy at its next read.
#pragma once

#include "foundation/names.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// ---- One typed descriptor per setting: name and default live only here. ----

struct BoolSetting {
    const char* name;
    bool defaultValue;
};

struct DwordSetting {
    const char* name;
    DWORD defaultValue;
};

// defaultValue nullptr: no default, an absent or empty value reads as "".
struct StringSetting {
    const char* name;
    const char* defaultValue;
};

namespace setting {

// Popup blocking
inline constexpr DwordSetting Query{"Query", 0};
inline constexpr BoolSetting Disabled{"Disabled", false};
inline constexpr BoolSetting AllowSecure{"AllowSecure", true};
inline constexpr BoolSetting AllowTrusted{"AllowTrusted", true};
inline constexpr BoolSetting AllowLocal{"AllowLocal", true};
inline constexpr BoolSetting AllowIntranet{"AllowIntranet", true};
inline constexpr BoolSetting StrictBlocking{"StrictBlocking", true};
inline constexpr BoolSetting CtrlDisables{"CtrlDisables", true};
inline constexpr BoolSetting ShiftDisables{"ShiftDisables", false};
inline constexpr DwordSetting AllowPopupNavigation{"AllowPopupNavigation", 0};
inline constexpr DwordSetting CloseWaitTime{"CloseWaitTime", 1000}; // read it with ReadCloseWaitTime()
inline constexpr BoolSetting ShowAdvanced{"ShowAdvanced", false};
inline constexpr BoolSetting CloseGeoCities{"CloseGeoCities", true};
inline constexpr BoolSetting CloseFastClick{"CloseFastClick", true};
inline constexpr DwordSetting CloseScrAndFav{"CloseScrAndFav", 0xFF};
inline constexpr BoolSetting XparentWarning{"XparentWarning", false};

// Log, counters and sounds
inline constexpr DwordSetting LogFileCount{"LogFileCount", 50};
inline constexpr DwordSetting BlockedCount{"BlockedCount", 0};
inline constexpr DwordSetting AnnoyanceCount{"AnnoyanceCount", 0};
inline constexpr StringSetting SupressedSoundFile{"SupressedSoundFile", names::kDefaultSoundMarker};
inline constexpr StringSetting AllowedSoundFile{"AllowedSoundFile", nullptr};

// Levels, toolbar and look
inline constexpr DwordSetting CurrentLevel{"CurrentLevel", 0};
inline constexpr DwordSetting FlashEnabled{"FlashEnabled", 1};
inline constexpr DwordSetting MarqueeEnabled{"MarqueeEnabled", 1};
inline constexpr DwordSetting TimersEnabled{"TimersEnabled", 1};
inline constexpr DwordSetting MouseOversEnabled{"MouseOversEnabled", 1};
inline constexpr DwordSetting WarningsEnabled{"WarningsEnabled", 1};
inline constexpr DwordSetting ResizeEnabled{"ResizeEnabled", 1};
inline constexpr DwordSetting Buttons{"Buttons", 0};
inline constexpr DwordSetting Warnings{"Warnings", 0xFFFFFFF8};
inline constexpr BoolSetting ShowSlider{"ShowSlider", true};
inline constexpr BoolSetting ShowText{"ShowText", true};
inline constexpr BoolSetting ShowOriginalSettings{"ShowOriginalSettings", false};
inline constexpr BoolSetting AllowClicks{"AllowClicks", false};
// The per-user half only; FactoryIsLocal() applies the HKLM rule.
inline constexpr BoolSetting FactoryIsLocal{"FactoryIsLocal", false};
inline constexpr DwordSetting InstallSettings{"InstallSettings", 0};
inline constexpr BoolSetting HasUpgraded{"HasUpgraded", false};
inline constexpr DwordSetting RunOnce{"RunOnce", 0};
inline constexpr DwordSetting OldIEPos{"OldIEPos", 0xFFFFFFFF};
inline constexpr StringSetting ExpandAltText{"Expand Alt Text", nullptr};

// Questions, cleanup, cookies, download guard, view source
inline constexpr BoolSetting WarnOnScriptClick{"WarnOnScriptClick", true};
inline constexpr BoolSetting AskWindowsUpdate{"AskWindowsUpdate", true};
inline constexpr BoolSetting AskOfficeUpdate{"AskOfficeUpdate", true};
inline constexpr DwordSetting AskFS{"AskFS", 2};
inline constexpr DwordSetting AskRefresh{"AskRefresh", 0};
inline constexpr DwordSetting ViewSourcePrefs{"ViewSourcePrefs", 0x107};
inline constexpr StringSetting VSProgram{"VSProgram", "notepad.exe"};
inline constexpr DwordSetting ExitCacheLogPrefs{"ExitCacheLogPrefs", 0};
inline constexpr DwordSetting ExitWaitTime{"ExitWaitTime", 15};
inline constexpr DwordSetting CookieExceptions{"CookieExceptions", 0};
inline constexpr DwordSetting CookieSort{"CookieSort", 1};
inline constexpr BoolSetting RAzadeEnabled{"RAzadeEnabled", true};
inline constexpr BoolSetting AskXgXMit{"AskXgXMit", true};

// Diagnostics, window hand-over and maintenance
inline constexpr DwordSetting Logging{"Logging", 0};
inline constexpr DwordSetting DevMachine{"DevMachine", 0};
inline constexpr DwordSetting OptionsWindow{"OptionsWindow", 0};
inline constexpr DwordSetting CookiesWindow{"CookiesWindow", 0};
inline constexpr DwordSetting DefData{"DefData", 0}; // 0: no hand-off pending; else a marker (see popup_handoff.h)
inline constexpr StringSetting AllowListName{"AllowListName", nullptr};
inline constexpr StringSetting ExcludeListName{"ExcludeListName", nullptr};
inline constexpr DwordSetting ListUpdateFrequency{"ListUpdateFrequency", 0xFFFFFFFF};
inline constexpr DwordSetting SettingUpdateFrequency{"SettingUpdateFrequency", 0xFFFFFFFF};
inline constexpr StringSetting SettingsFile{"SettingsFile", nullptr};
inline constexpr DwordSetting LastSettingsUpdate{"LastSettingsUpdate", 0};
inline constexpr StringSetting NewSettingsFile{"NewSettingsFile", nullptr};
inline constexpr StringSetting UpgradeProgram{"UpgradeProgram", nullptr};
inline constexpr DwordSetting UpgradeQueryFrequency{"UpgradeQueryFrequency", 0};
inline constexpr DwordSetting LastUpgradeQuery{"LastUpgradeQuery", 0};
inline constexpr BoolSetting UpgradeRequired{"UpgradeRequired", false};
inline constexpr DwordSetting UpgradeInProgress{"UpgradeInProgress", 0};
// HKLM only, written by the installer: the SHA-256 (hex) of the public key info of the
// maker's signing certificate. Empty: no upgrade program is ever run.
inline constexpr StringSetting UpgradeSignerKey{"UpgradeSignerKey", nullptr};
inline constexpr StringSetting WipeSettingsVersion{"WipeSettingsVersion", nullptr};
// Older form of CloseScrAndFav; normally absent, so the default tells "not stored" apart.
inline constexpr DwordSetting CloseScriptAndFavorites{"CloseScriptAndFavorites", 0xFFFFFFFF};
inline constexpr StringSetting DownloadSource{"DownloadSource", nullptr};
// Read these three with ReadWebSite(), ReadDisplayWebSite(), ReadSupportEmail().
inline constexpr StringSetting WebSite{"WebSite", nullptr};
inline constexpr StringSetting DisplayWebSite{"DisplayWebSite", nullptr};
inline constexpr StringSetting SupportEmail{"SupportEmail", nullptr};

// Administrator restriction masks: read them with ReadRestrictionMask().
inline constexpr char Restrictions[] = "Restrictions";
inline constexpr char FeatureBlock[] = "FeatureBlock";
inline constexpr char ChangeBlock[] = "ChangeBlock";
inline constexpr char WarnBlock[] = "WarnBlock";

} // namespace setting

// Bits of the Restrictions mask whose meaning belongs to the settings store's users at large.
inline constexpr DWORD kRestrictSiteLists = 0x4;
inline constexpr DWORD kRestrictSounds = 0x800;
inline constexpr DWORD kRestrictSettingsUpdate = 0x100000;

// ---- Settings under HKCU "SOFTWARE\Adwarden" (the key is created when missing). ----

bool ReadSettingBool(const char* name, bool defaultValue);
DWORD ReadSettingDword(const char* name, DWORD defaultValue);
// defaultValue may be null: an absent or empty value then reads as "".
std::string ReadSettingString(const char* name, const char* defaultValue);
// The stored string even when it is empty; nullopt when absent or not a string. For the
// few values where an empty string means something else than the default.
std::optional<std::string> ReadStoredSettingString(const char* name);

// Writers store bools as exactly 0 or 1 and report success.
bool WriteSettingBool(const char* name, bool value);
bool WriteSettingDword(const char* name, DWORD value);
bool WriteSettingString(const char* name, const std::string& value);
bool WriteSettingBinary(const char* name, const void* data, DWORD length);
// Deletes the value when the key can be opened; silent.
void DeleteSetting(const char* name);

inline bool ReadSetting(const BoolSetting& s) { return ReadSettingBool(s.name, s.defaultValue); }
inline DWORD ReadSetting(const DwordSetting& s) { return ReadSettingDword(s.name, s.defaultValue); }
inline std::string ReadSetting(const StringSetting& s) { return ReadSettingString(s.name, s.defaultValue); }
inline bool WriteSetting(const BoolSetting& s, bool value) { return WriteSettingBool(s.name, value); }
inline bool WriteSetting(const DwordSetting& s, DWORD value) { return WriteSettingDword(s.name, value); }
inline bool WriteSetting(const StringSetting& s, const std::string& value) { return WriteSettingString(s.name, value); }
inline void DeleteSetting(const BoolSetting& s) { DeleteSetting(s.name); }
inline void DeleteSetting(const DwordSetting& s) { DeleteSetting(s.name); }
inline void DeleteSetting(const StringSetting& s) { DeleteSetting(s.name); }

// ---- Registry under any root: reads open an existing key only and are silent. ----

DWORD ReadRegDword(HKEY root, const char* keyPath, const char* name, DWORD defaultValue);
std::string ReadRegString(HKEY root, const char* keyPath, const char* name, const char* defaultValue);
// The same in a chosen view of 64-bit Windows' registry (KEY_WOW64_32KEY or KEY_WOW64_64KEY).
std::string ReadRegStringInView(HKEY root, const char* keyPath, const char* name, const char* defaultValue, REGSAM view);
// The bytes of a REG_BINARY value; empty for any other type or when unreadable.
std::vector<BYTE> ReadRegBinary(HKEY root, const char* keyPath, const char* name);
// Writers create the key when missing.
bool WriteRegDword(HKEY root, const char* keyPath, const char* name, DWORD value);
bool WriteRegString(HKEY root, const char* keyPath, const char* name, const std::string& value);
bool WriteRegBinary(HKEY root, const char* keyPath, const char* name, const void* data, DWORD length);
// HKCU OR HKLM of the mask at "SOFTWARE\Adwarden", default 0: a bit set by the
// administrator cannot be cleared per user.
DWORD ReadRestrictionMask(const char* name);
// Deletes every subkey depth-first, then the key itself; true when the key is gone.
bool DeleteRegTree(HKEY root, const char* keyPath);
// Deletes every named value of the key (the unnamed default value stays).
void DeleteRegValues(HKEY root, const char* keyPath);

// The root's name as the failure message shows it ("CurrentUser", "LocalMachine", ...).
const char* RegistryRootName(HKEY root);

// ---- Settings with rules beyond name and default. ----

// OptionsWindow, CookiesWindow: the window the setting names while that window exists;
// NULL when the value is absent or names a window that is gone.
HWND ReadWindowSetting(const DwordSetting& s);
bool WriteWindowSetting(const DwordSetting& s, HWND window);

// CloseWaitTime in milliseconds; a stored 0 is used as 10.
DWORD ReadCloseWaitTime();
// HKLM FactoryIsLocal (when not 0xFFFFFFFF) decides; otherwise the HKCU bool.
bool FactoryIsLocal();
// HKCU when present and not empty, else HKLM, else the built-in product data
// (for SupportEmail: string 32946).
std::string ReadWebSite();
std::string ReadDisplayWebSite();
std::string ReadSupportEmail();
