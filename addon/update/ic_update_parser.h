// The administrator's settings file: Load reads it into the registry values it asks for and
// the upgrade it announces, checking every rule first; Apply writes them. A file that breaks
// a rule is refused whole, so nothing of it is written.
#pragma once

#include "update/settings_file_content.h"
#include "update/settings_file_reader.h"

#include <windows.h>

#include <memory>
#include <string>

class CICUpdateParser {
public:
    static constexpr DWORD kLoadLimitMs = 30000;

    // ownFileVersion: the add-on's "FileVersion" text; isGenuineUpgrade decides whether an
    // announced program comes from the maker; loadLimitMs: how long a file may take to load.
    CICUpdateParser(std::string ownFileVersion, CSettingsFileReader::UpgradeCheck isGenuineUpgrade,
                    DWORD loadLimitMs = kLoadLimitMs);

    // Reads the file (a path or an address); the update's code, 0 on success. A file that
    // does not load within the limit gives 11.
    int Load(const std::string& file);
    // Writes the announced upgrade, then the user values under HKCU and the machine values
    // under HKLM in file order; 9 at the first write that fails, the values before it stay.
    int Apply() const;

    const std::vector<CAWRegValue>& UserValues() const noexcept { return m_content.userValues; }
    const std::vector<CAWRegValue>& MachineValues() const noexcept { return m_content.machineValues; }
    const std::string& FilePath() const noexcept { return m_filePath; }
    // "" when the file announces no upgrade.
    const std::string& UpgradeProgramPath() const noexcept { return m_content.upgradeProgram; }
    bool UpgradeRequired() const noexcept { return m_content.upgradeRequired; }
    DWORD OfferMinutes() const noexcept { return m_content.offerMinutes; }

private:
    std::shared_ptr<const CSettingsFileReader> m_reader;
    const DWORD m_loadLimitMs;
    std::string m_filePath;
    SettingsFileContent m_content;
};
