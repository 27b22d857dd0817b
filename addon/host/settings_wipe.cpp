/*
 * Clears a user's settings when the wipe version under the machine-wide key differs from the
 * user's own, carrying a few values across the deletion. RunSettingsWipeCheck drives it:
 * WipeSettingsIfDue compares, wipes and records the new version, and its result decides whether
 * the user is asked to empty the site lists and the log too. Without a machine version nothing is
 * wiped and only an old setting is migrated.
 */
#include "host/settings_wipe.h"

#include "foundation/names.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "popup/decision/log_file.h"
#include "popup/lists/site_lists.h"
#include "resources/resource.h"

namespace {

// What outlives a wipe: counters the user earned and what the installation set.
struct Survivors {
    DWORD blockedCount;
    DWORD annoyanceCount;
    DWORD installSettings;
    DWORD devMachine;
    std::string downloadSource;
    std::string suppressedSound;

    static Survivors Read()
    {
        return Survivors{ReadSetting(setting::BlockedCount),    ReadSetting(setting::AnnoyanceCount),
                         ReadSetting(setting::InstallSettings), ReadSetting(setting::DevMachine),
                         ReadSetting(setting::DownloadSource),  ReadSetting(setting::SupressedSoundFile)};
    }

    void WriteBack() const
    {
        WriteSetting(setting::DownloadSource, downloadSource);
        WriteSetting(setting::SupressedSoundFile, suppressedSound);
        WriteSetting(setting::DevMachine, devMachine);
        // Zero is what a fresh user has anyway; an absent value reads as it.
        if (installSettings != 0)
            WriteSetting(setting::InstallSettings, installSettings);
        if (blockedCount != 0)
            WriteSetting(setting::BlockedCount, blockedCount);
        if (annoyanceCount != 0)
            WriteSetting(setting::AnnoyanceCount, annoyanceCount);
    }
};

// False when the key could not be deleted whole: the version is then not recorded, so
// the next start tries again.
bool WipeUserSettings()
{
    const Survivors kept = Survivors::Read();
    const bool deleted = DeleteRegTree(HKEY_CURRENT_USER, names::kSettingsKey);
    // Runs even after a failed deletion, since part of the key may already be gone.
    kept.WriteBack();
    return deleted;
}

void MigrateCloseScriptAndFavorites()
{
    // Only a reading of 0 is carried over; any other value is dropped with the old setting.
    if (ReadSetting(setting::CloseScriptAndFavorites) == 0)
        WriteSetting(setting::CloseScrAndFav, 0);
    DeleteSetting(setting::CloseScriptAndFavorites);
}

void EmptyListFile(SiteListKind kind)
{
    if (CSiteList* const list = ProcessSiteList(kind)) {
        list->Clear();
        list->Save(true);
    }
}

} // namespace

bool WipeSettingsIfDue()
{
    const std::string machine =
        ReadRegString(HKEY_LOCAL_MACHINE, names::kSettingsKey, setting::WipeSettingsVersion.name, nullptr);
    if (machine.empty()) {
        MigrateCloseScriptAndFavorites();
        return false;
    }
    const std::string user = ReadSetting(setting::WipeSettingsVersion);
    // Any difference counts, not just a higher version: with machine "3", a user at "2" or "4" is
    // wiped.
    if (user == machine)
        return false;
    if (!WipeUserSettings())
        return false;
    WriteSetting(setting::WipeSettingsVersion, machine);
    // A user with no recorded version is wiped as well, but not asked about the lists and the log.
    return !user.empty();
}

void AskToClearListsAndLog()
{
    const std::string text = LoadResourceString(IDS_WIPE_CLEAR_LISTS);
    const std::string caption = LoadResourceString(IDS_PROJNAME);
    if (::MessageBoxA(::GetActiveWindow(), text.c_str(), caption.c_str(),
                      MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL | MB_SETFOREGROUND) != IDYES)
        return;
    // BeginBand runs this check before it loads the lists, and EmptyListFile skips a list that is
    // null.
    EnsureSiteLists();
    EmptyListFile(SiteListKind::Allow);
    EmptyListFile(SiteListKind::Block);
    if (CLogFile* const log = ProcessLogFile())
        log->Clear();
}

void RunSettingsWipeCheck()
{
    if (WipeSettingsIfDue())
        AskToClearListsAndLog();
}
