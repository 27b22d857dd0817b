/*
 * Builds the welcome page's address from the module's version and the download source, and starts
 * the registered browser with it. An empty version or browser command ends the work quietly.
 */
#include "host/welcome_page.h"

#include "foundation/module_version.h"
#include "foundation/program_start.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "foundation/version_query.h"
#include "winlib/handles.h"

#include <algorithm>

namespace {

std::string WithoutQuotes(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}

} // namespace

const char* WelcomePageName(DWORD upgradeInProgress) noexcept
{
    // An upgradeInProgress of 0 or 3 gives "installed.html"; 1, for example, gives
    // "upgraded.html".
    return upgradeInProgress == 0 || upgradeInProgress == 3 ? "installed.html" : "upgraded.html";
}

std::string WelcomeAddress(const std::string& home, DWORD upgradeInProgress, const std::string& version,
                           const std::string& source)
{
    // Quotes are stripped after joining, so one in any part is caught.
    return WithoutQuotes(home + WelcomePageName(upgradeInProgress) + FormatVersionQuery(version, source));
}

std::string BrowserCommandLine(const std::string& address)
{
    const std::string program = BrowserStartCommand();
    if (program.empty())
        return std::string();
    // The program text goes in as it stands; only the address is quoted, which relies on
    // WelcomeAddress having removed inner quotes.
    return program + " \"" + address + "\"";
}

void OpenWelcomePage(const std::string& home, DWORD upgradeInProgress)
{
    if (ReadSetting(setting::DevMachine) != 0)
        return;
    const std::string version = VersionDigits(ModuleFileVersion());
    if (version.empty())
        return;
    const std::string command =
        BrowserCommandLine(WelcomeAddress(home, upgradeInProgress, version, ReadSetting(setting::DownloadSource)));
    if (!command.empty())
        StartProgram(nullptr, command, SW_SHOWNORMAL);
}
