// The page of the product's web site that registration opens in a new browser: it
// welcomes a new installation or an upgrade and is told the module's version and where the
// user downloaded it.
#pragma once

#include <windows.h>

#include <string>

// "installed.html" while UpgradeInProgress is 0 or 3, else "upgraded.html".
const char* WelcomePageName(DWORD upgradeInProgress) noexcept;

// home + page + "?version=VERSION&src=SOURCE". A double quotation mark has no place in an
// address and would end the quoted argument of the browser's command line, so any such
// character of the parts is left out.
std::string WelcomeAddress(const std::string& home, DWORD upgradeInProgress, const std::string& version,
                           const std::string& source);

// The browser's program (the default value of HKCR
// "CLSID\{0002DF01-0000-0000-C000-000000000046}\LocalServer32"), a blank and the address in
// quotation marks, as a command line; "" when no program is named.
std::string BrowserCommandLine(const std::string& address);

// Opens the welcome page for the home page address, unless DevMachine is set or the
// module's version cannot be read; a browser that cannot be started is no error.
void OpenWelcomePage(const std::string& home, DWORD upgradeInProgress);
