// The check, once per process, whether the administrator asked for every user's settings to
// be wiped (HKLM WipeSettingsVersion), and the migration of an older setting.
#pragma once

#include <string>

// A new, non-empty HKLM WipeSettingsVersion that differs from the user's copy (letter case
// counts) wipes the user's settings, keeping the counters, the download source, the
// suppressed sound, InstallSettings and DevMachine, and then stores the HKLM value as the
// user's copy, so each new value wipes once. Without an HKLM value, a stored
// CloseScriptAndFavorites of 0 becomes CloseScrAndFav 0, and the old value goes. True when
// the settings were wiped for a user who had an earlier WipeSettingsVersion: the question
// about the list files and the log is then due.
bool WipeSettingsIfDue();

// "AdWarden has cleared your old settings...": on Yes the allow and block lists are emptied
// and saved to the data folder, and the suppressed-popup log is cleared.
void AskToClearListsAndLog();

// Both: the question only when the wipe made it due.
void RunSettingsWipeCheck();
