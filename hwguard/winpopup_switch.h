// The Windows 95 family's counterpart of the Messenger service: winpopup.exe in the
// Windows folder, switched off by renaming it and removing what starts it with Windows.
#pragma once

#include <windows.h>

#include <string>

namespace hwguard {

inline constexpr char kWinpopupFile[] = "winpopup.exe";
inline constexpr char kWinpopupRenamedFile[] = "winpopup_r.exe";
inline constexpr char kRunKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// Where winpopup.exe and its start-up entries live; the system's own places in the
// program, a temporary folder and a scratch key in the tests.
struct WinpopupPlaces {
    std::string windowsFolder; // with a trailing backslash
    std::string startupFolder; // with a trailing backslash; "" when there is none
    HKEY runRoot = HKEY_LOCAL_MACHINE;
    std::string runKeyPath = kRunKey;

    static WinpopupPlaces OfThisSystem();
};

// A shortcut is a file whose name ends in ".lnk", compared exactly as written.
bool IsShortcutFileName(const std::string& name);
// Whether a shortcut target or a Run command names winpopup.exe, in any letter case.
bool NamesWinpopup(const std::string& text);

class CWinpopupSwitch {
public:
    explicit CWinpopupSwitch(WinpopupPlaces places) : m_places(std::move(places)) {}

    bool IsEnabled() const;
    // Renames winpopup.exe to winpopup_r.exe, deletes the Startup shortcuts to it and the
    // first Run value that names it. Failures are ignored. True when a Run value was
    // deleted.
    bool Disable() const;
    // Renames winpopup_r.exe back; shortcuts and Run values stay removed.
    void Enable() const;

private:
    void RemoveStartupShortcuts() const;
    bool DeleteFirstRunValue() const;

    WinpopupPlaces m_places;
};

} // namespace hwguard
