#include "winpopup_switch.h"

#include "file_utilities.h"
#include "shortcut_link.h"
#include "winlib/handles.h"

#include <algorithm>
#include <cctype>

namespace hwguard {
namespace {

std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

WinpopupPlaces WinpopupPlaces::OfThisSystem()
{
    WinpopupPlaces places;
    places.windowsFolder = WindowsFolder();
    places.startupFolder = CShortcutLink::StartupFolder();
    return places;
}

bool IsShortcutFileName(const std::string& name)
{
    static const std::string extension = ".lnk";
    return name.size() >= extension.size() &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

bool NamesWinpopup(const std::string& text)
{
    return LowerCase(text).find(kWinpopupFile) != std::string::npos;
}

bool CWinpopupSwitch::IsEnabled() const
{
    return FileExists(m_places.windowsFolder + kWinpopupFile);
}

bool CWinpopupSwitch::Disable() const
{
    ::MoveFileA((m_places.windowsFolder + kWinpopupFile).c_str(),
                (m_places.windowsFolder + kWinpopupRenamedFile).c_str());
    RemoveStartupShortcuts();
    return DeleteFirstRunValue();
}

void CWinpopupSwitch::Enable() const
{
    ::MoveFileA((m_places.windowsFolder + kWinpopupRenamedFile).c_str(),
                (m_places.windowsFolder + kWinpopupFile).c_str());
}

void CWinpopupSwitch::RemoveStartupShortcuts() const
{
    if (m_places.startupFolder.empty())
        return;
    for (const std::string& name : FileNamesIn(m_places.startupFolder)) {
        if (!IsShortcutFileName(name))
            continue;
        const std::string path = m_places.startupFolder + name;
        if (NamesWinpopup(CShortcutLink::ReadTarget(path)))
            DeleteFileQuietly(path);
    }
}

bool CWinpopupSwitch::DeleteFirstRunValue() const
{
    winlib::RegKey key;
    if (::RegOpenKeyExA(m_places.runRoot, m_places.runKeyPath.c_str(), 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, key.put()) != ERROR_SUCCESS)
        return false;
    for (DWORD index = 0;; ++index) {
        char name[256] = {};
        BYTE data[1024] = {};
        DWORD nameLength = sizeof(name), dataSize = sizeof(data) - 1, type = 0;
        const LONG result = ::RegEnumValueA(key.get(), index, name, &nameLength, nullptr, &type,
                                            data, &dataSize);
        if (result == ERROR_NO_MORE_ITEMS)
            return false;
        if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
            continue;
        if (NamesWinpopup(reinterpret_cast<const char*>(data)))
            return ::RegDeleteValueA(key.get(), name) == ERROR_SUCCESS;
    }
}

} // namespace hwguard
