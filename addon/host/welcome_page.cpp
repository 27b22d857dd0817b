#include "host/welcome_page.h"

#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "winlib/handles.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char kBrowserServerKey[] = "CLSID\\{0002DF01-0000-0000-C000-000000000046}\\LocalServer32";
constexpr char kFileVersionPath[] = "\\StringFileInfo\\040904B0\\FileVersion";

std::string WithoutQuotes(std::string text)
{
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
    commandLine.push_back('\0');
    if (!::CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

} // namespace

std::string VersionDigits(const std::string& text)
{
    std::string digits;
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || c == '.')
            digits.push_back(c);
    }
    return digits;
}

const char* WelcomePageName(DWORD upgradeInProgress) noexcept
{
    return upgradeInProgress == 0 || upgradeInProgress == 3 ? "installed.html" : "upgraded.html";
}

std::string WelcomeAddress(const std::string& home, DWORD upgradeInProgress, const std::string& version,
                           const std::string& source)
{
    return WithoutQuotes(home + WelcomePageName(upgradeInProgress) + "?version=" + version + "&src=" + source);
}

std::string ModuleFileVersion()
{
    const std::string path = ModuleFilePath();
    DWORD ignored = 0;
    const DWORD size = path.empty() ? 0 : ::GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0)
        return std::string();
    std::vector<char> block(size);
    if (!::GetFileVersionInfoA(path.c_str(), 0, size, block.data()))
        return std::string();
    char* text = nullptr;
    UINT length = 0;
    if (!::VerQueryValueA(block.data(), kFileVersionPath, reinterpret_cast<void**>(&text), &length) || !text)
        return std::string();
    // The length counts the terminating zero when there is one; it is never trusted
    // beyond the block.
    const char* const end = block.data() + block.size();
    if (text < block.data() || text >= end)
        return std::string();
    const size_t most = std::min<size_t>(length, static_cast<size_t>(end - text));
    return std::string(text, std::find(text, text + most, '\0'));
}

std::string BrowserCommandLine(const std::string& address)
{
    const std::string program = ReadRegString(HKEY_CLASSES_ROOT, kBrowserServerKey, nullptr, nullptr);
    if (program.empty())
        return std::string();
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
