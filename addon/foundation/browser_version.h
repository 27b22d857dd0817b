// Tests of the installed browser's version (HKLM "Software\Microsoft\Internet Explorer",
// value Version, e.g. "5.50.4807.2300" or "6.0.2800.1106").
#pragma once

#include <string>

struct BrowserVersion {
    unsigned major = 0; // the leading number
    unsigned minor = 0; // the number after the first "."
};

// Digits are read as far as they go; missing numbers are 0.
BrowserVersion ParseBrowserVersion(const std::string& text);
bool IsVersionBefore55(const BrowserVersion& version);
bool IsVersion6OrLater(const BrowserVersion& version);

// The version as the registry says it now.
BrowserVersion InstalledBrowserVersion();
bool IsBrowserBefore55();
bool IsBrowser6OrLater();
