// Reads a settings file through the platform's XML object and checks every rule of its
// format on the way; a file that breaks one yields its code and no content.
#pragma once

#include "update/settings_file_content.h"
#include "update/xml_elements.h"

#include <functional>
#include <string>

class CSettingsFileReader {
public:
    // Whether the program really comes from the maker for the version; a program that is
    // not is never offered or run.
    using UpgradeCheck = std::function<bool(const std::string& program, const std::string& version)>;

    // ownFileVersion: the add-on's "FileVersion" text, against which an announced version
    // is compared.
    CSettingsFileReader(std::string ownFileVersion, UpgradeCheck isGenuineUpgrade);

    // The location is absolute (SettingsFileLocation); the update's code, 0 on success, when
    // content holds what the file asks for. On any other code content is empty.
    int Read(const std::string& location, SettingsFileContent& content) const;

private:
    struct Pass;
    int ReadSettings(Pass& pass, IXMLElement* settings) const;
    int ReadRegistry(Pass& pass, IXMLElement* registry) const;
    int ReadValue(IXMLElement* element, std::vector<CAWRegValue>& values) const;
    int ReadUpdate(Pass& pass, IXMLElement* update) const;

    const std::string m_ownFileVersion;
    const UpgradeCheck m_isGenuineUpgrade;
};
