/*
 * Turns a settings document into registry values and an announced upgrade, all or nothing. Read
 * opens the document and passes its settings element to ReadSettings, which sends the children on
 * to ReadRegistry and ReadUpdate. These gather their results in a Pass. The first code other than
 * kOk ends the walk and goes up unchanged, and the caller's content is filled only after a walk
 * without one.
 */
#include "update/settings_file_reader.h"

#include "foundation/no_case.h"
#include "update/update_codes.h"
#include "update/update_values.h"
#include "update/xml_settings_file.h"

#include <utility>

namespace {

constexpr char kSettingsTag[] = "ADWARDENSETTINGS";
constexpr char kFormatVersion[] = "2.0";

bool IsOneOf(const std::string& text, std::initializer_list<const char*> choices)
{
    for (const char* choice : choices) {
        if (EqualsNoCase(text, choice))
            return true;
    }
    return false;
}

// The folder of a settings file with its "\" at the end; "" for an address, beside which
// no program is run.
std::string FileFolder(const std::string& location)
{
    // This test must come first: an address has slashes too and would otherwise yield a folder.
    if (location.find("://") != std::string::npos)
        return "";
    const size_t slash = location.find_last_of("\\/");
    // Either slash ends the folder, so "C:\conf\aw.xml" gives "C:\conf\". A bare name gives "",
    // which ReadUpdate refuses.
    return slash == std::string::npos ? "" : location.substr(0, slash + 1);
}

} // namespace

// What one Read call gathers. It refers to the caller's location, so it must not outlive that
// call; keeping it out of the reader lets Read be const.
struct CSettingsFileReader::Pass {
    const std::string& location;
    SettingsFileContent content;
};

CSettingsFileReader::CSettingsFileReader(std::string ownFileVersion, UpgradeCheck isGenuineUpgrade)
    : m_ownFileVersion(std::move(ownFileVersion)), m_isGenuineUpgrade(std::move(isGenuineUpgrade))
{
}

int CSettingsFileReader::Read(const std::string& location, SettingsFileContent& content) const
{
    // Emptied before anything can fail, so that each early return leaves the caller no content
    // from an earlier read.
    content = SettingsFileContent{};
    SettingsDocument loaded;
    int code = OpenSettingsDocument(location, loaded);
    if (code != update_code::kOk)
        return code;
    const xml::Element settings = xml::FindFirst(loaded.root.get(), kSettingsTag);
    if (!settings)
        return update_code::kNoSettingsElement;
    Pass pass{location, {}};
    code = ReadSettings(pass, settings.get());
    if (code == update_code::kOk)
        content = std::move(pass.content);
    return code;
}

int CSettingsFileReader::ReadSettings(Pass& pass, IXMLElement* settings) const
{
    // The format is settled before any child is read; a missing version is refused like a wrong
    // one.
    const auto version = xml::StringAttribute(settings, "VERSION");
    if (!version || !EqualsNoCase(*version, kFormatVersion))
        return update_code::kBadVersion;
    // Children are taken in document order, and one with another tag is passed over without an
    // error. Values from several REGISTRY elements add up, while a later UPDATE that passes its
    // checks overwrites the upgrade of an earlier one.
    for (const xml::Element& child : xml::ChildElements(settings)) {
        const std::string tag = xml::TagName(child.get());
        int code = update_code::kOk;
        if (EqualsNoCase(tag, "REGISTRY"))
            code = ReadRegistry(pass, child.get());
        else if (EqualsNoCase(tag, "UPDATE"))
            code = ReadUpdate(pass, child.get());
        if (code != update_code::kOk)
            return code;
    }
    return update_code::kOk;
}

int CSettingsFileReader::ReadRegistry(Pass& pass, IXMLElement* registry) const
{
    for (const xml::Element& child : xml::ChildElements(registry)) {
        const std::string tag = xml::TagName(child.get());
        int code = update_code::kOk;
        if (EqualsNoCase(tag, "USERVALUE"))
            code = ReadValue(child.get(), pass.content.userValues);
        else if (EqualsNoCase(tag, "MACHINEVALUE"))
            code = ReadValue(child.get(), pass.content.machineValues);
        if (code != update_code::kOk)
            return code;
    }
    return update_code::kOk;
}

int CSettingsFileReader::ReadValue(IXMLElement* element, std::vector<CAWRegValue>& values) const
{
    CAWRegValue record;
    // An absent attribute leaves the field as the record was constructed, and the checks below
    // then judge that value.
    auto take = [element](const char* name, std::string& field) {
        if (auto text = xml::StringAttribute(element, name))
            field = std::move(*text);
    };
    take("KEY", record.key);
    take("NAME", record.name);
    take("VALUE", record.value);
    take("TYPE", record.type);
    take("OVERRIDE", record.override);
    if (record.key.empty() || record.name.empty())
        return update_code::kDataMissing;
    // A key that IsAddonKey turns down fails the whole file; the value is not merely skipped.
    if (!IsAddonKey(record.key))
        return update_code::kForeignKey;
    if (!IsOneOf(record.type, {"STRING", "DWORD"}))
        return update_code::kUnknownType;
    // The number is filled in for a DWORD alone; the text stays in value as well.
    if (record.IsDword()) {
        const auto number = ParseDwordData(record.value);
        if (!number)
            return update_code::kBadDword;
        record.number = *number;
    }
    if (!IsOneOf(record.override, {"no", "ask", "yes"}))
        return update_code::kInvalidValue;
    // Added after the last check, in file order. Two entries for the same key and name are both
    // kept.
    values.push_back(std::move(record));
    return update_code::kOk;
}

int CSettingsFileReader::ReadUpdate(Pass& pass, IXMLElement* update) const
{
    const auto version = xml::StringAttribute(update, "VERSION");
    if (!version)
        return update_code::kBadVersion;
    // A file announcing the version already installed is a success without an upgrade, so it may
    // stay in place afterwards. This return comes before the program is looked for or the other
    // attributes are read.
    if (IsOwnVersion(m_ownFileVersion, *version))
        return update_code::kOk;
    // The version becomes part of a file name: only digits and dots may go there.
    const std::string folder = FileFolder(pass.location);
    if (!IsPlainVersion(*version) || folder.empty())
        return update_code::kInvalidUpgrade;
    const std::string program = folder + UpgradeProgramName(*version);
    // A reader built without a check refuses the upgrade; calling an empty std::function would
    // throw instead.
    if (!m_isGenuineUpgrade || !m_isGenuineUpgrade(program, *version))
        return update_code::kInvalidUpgrade;

    // Absent or anything other than "yes" means not required, without an error.
    bool required = false;
    if (const auto text = xml::StringAttribute(update, "REQUIRED"))
        required = EqualsNoCase(*text, "yes");
    DWORD minutes = 0;
    // An absent interval means 0 minutes, but one that is present and cannot be parsed fails the
    // file.
    if (const auto text = xml::StringAttribute(update, "AskAboutUpgradeEveryXMinutes")) {
        const auto parsed = ParseOfferMinutes(*text);
        if (!parsed)
            return update_code::kBadOfferInterval;
        minutes = *parsed;
    }
    pass.content.upgradeProgram = program;
    pass.content.upgradeRequired = required;
    pass.content.offerMinutes = minutes;
    return update_code::kOk;
}
