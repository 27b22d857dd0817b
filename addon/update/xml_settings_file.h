// Opening the settings file with the platform's XML object: where it is, loading it and
// its root element.
#pragma once

#include "update/xml_elements.h"

#include <string>

// The location as the XML object is given it: an address ("scheme://...") as it is, a file
// path made absolute, since the object cannot load a relative one.
std::string SettingsFileLocation(const std::string& setting);

// A loaded file. Wine's elements do not keep their document alive: its tree goes with the
// document's last reference, and an element then reads as empty. The two are held together.
struct SettingsDocument {
    winlib::ComPtr<IXMLDocument> document;
    xml::Element root;
};

// Loads the file and its root element; the update's code (0 on success): 1 when the XML
// object cannot be made, 2 when it cannot load the file (missing, unreadable, not XML), 11
// when loading does not complete within the time, 3 when there is no root.
int OpenSettingsDocument(const std::string& location, SettingsDocument& loaded);
