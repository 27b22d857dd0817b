/*
 * Composes the address of the welcome page and starts the registered browser on it.
 * OpenWelcomePage drives the rest: it collects version and download source, WelcomeAddress joins
 * them into an address without quotation marks, BrowserCommandLine puts the program in front, and
 * StartProgram runs the result. An empty version or command line ends the work without a message.
 */
#include "host/welcome_page.h"

#include "foundation/module_version.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "foundation/version_query.h"
#include "winlib/handles.h"

#include <algorithm>

namespace {

constexpr char kBrowserServerKey[] = "CLSID\\{0002DF01-0000-0000-C000-000000000046}\\LocalServer32";

std::string WithoutQuotes(std::string text)
{
    // std::remove only shifts the kept characters forward, so erase must cut off the leftover
    // tail: a"b"c becomes abc.
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}

// Shown normally; the handles of the new process are of no use to registration.
bool StartProgram(std::string commandLine)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    // CreateProcessA takes a writable, null-terminated buffer, hence the private copy of the
    // command line.
    commandLine.push_back('\0');
    if (!::CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

} // namespace

const char* WelcomePageName(DWORD upgradeInProgress) noexcept
{
    return upgradeInProgress == 0 || upgradeInProgress == 3 ? "installed.html" : "upgraded.html";
}

std::string WelcomeAddress(const std::string& home, DWORD upgradeInProgress, const std::string& version,
                           const std::string& source)
{
    return WithoutQuotes(home + WelcomePageName(upgradeInProgress) + FormatVersionQuery(version, source));
}

std::string BrowserCommandLine(const std::string& address)
{
    const std::string program = ReadRegString(HKEY_CLASSES_ROOT, kBrowserServerKey, nullptr, nullptr);
    if (program.empty())
        return std::string();
    // The program text goes in exactly as stored, with any quotes or switches it has. The address
    // stays one argument only if it contains no quotation mark, which WelcomeAddress ensures.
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
        StartProgram(command);
}
