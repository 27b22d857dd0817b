/*
 * Loads a settings file into m_content under a time limit, then writes what it holds to the
 * settings and the registry. Load must come first: Apply works only from m_content, and with
 * nothing loaded it writes nothing and still returns kOk.
 */
#include "update/ic_update_parser.h"

#include "foundation/settings.h"
#include "update/time_limited_task.h"
#include "update/update_codes.h"
#include "update/xml_settings_file.h"

#include <memory>
#include <utility>

namespace {

bool WriteValue(HKEY root, const CAWRegValue& record)
{
    return record.IsDword() ? WriteRegDword(root, record.key.c_str(), record.name.c_str(), record.number)
                            : WriteRegString(root, record.key.c_str(), record.name.c_str(), record.value);
}

} // namespace

CICUpdateParser::CICUpdateParser(std::string ownFileVersion, CSettingsFileReader::UpgradeCheck isGenuineUpgrade,
                                 DWORD loadLimitMs)
    : m_reader(std::make_shared<CSettingsFileReader>(std::move(ownFileVersion), std::move(isGenuineUpgrade))),
      m_loadLimitMs(loadLimitMs)
{
}

int CICUpdateParser::Load(const std::string& file)
{
    // Emptied first, so a failed load leaves no values of an earlier file for Apply.
    m_content = SettingsFileContent{};
    m_filePath = SettingsFileLocation(file);
    // The reading thread may outlive this call (a load that never ends): it keeps the reader,
    // the location and the content it fills, and the content is taken only once it ended.
    auto content = std::make_shared<SettingsFileContent>();
    // The lambda does not capture this, so the parser may be destroyed while the thread still
    // runs.
    const int code = RunWithTimeLimit(
        m_loadLimitMs,
        [reader = m_reader, location = m_filePath, content] { return reader->Read(location, *content); },
        update_code::kTimedOut);
    if (code == update_code::kOk)
        m_content = std::move(*content);
    return code;
}

int CICUpdateParser::Apply() const
{
    // A file without an upgrade leaves the settings of an earlier announcement as they are.
    if (!m_content.upgradeProgram.empty()) {
        WriteSetting(setting::UpgradeProgram, m_content.upgradeProgram);
        WriteSetting(setting::UpgradeRequired, m_content.upgradeRequired);
        WriteSetting(setting::UpgradeQueryFrequency, m_content.offerMinutes);
        WriteSetting(setting::LastUpgradeQuery, 0);
    }
    // Written in order, so of two records with the same key and name the later one wins.
    for (const CAWRegValue& record : m_content.userValues) {
        if (!WriteValue(HKEY_CURRENT_USER, record))
            return update_code::kRegistryFailed;
    }
    // Reached only once all user values are written; a failure here does not undo them.
    for (const CAWRegValue& record : m_content.machineValues) {
        if (!WriteValue(HKEY_LOCAL_MACHINE, record))
            return update_code::kRegistryFailed;
    }
    return update_code::kOk;
}
