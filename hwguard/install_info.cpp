#include "install_info.h"

#include "file_utilities.h"

#include <windows.h>

#include <string.h>

namespace hwguard {

namespace {

std::string ReadInstallValue(const std::string& programFolder, const char* key)
{
    char value[1024] = {};
    const std::string ini = WithTrailingBackslash(programFolder) + kInstallIniFile;
    ::GetPrivateProfileStringA(kInstallSection, key, "", value, sizeof(value), ini.c_str());
    return value;
}

} // namespace

std::string InstallFolder(const std::string& programFolder)
{
    const std::string folder = ReadInstallValue(programFolder, kInstallDirKey);
    return WithTrailingBackslash(folder.empty() ? programFolder : folder);
}

bool IsWebAddress(const std::string& address)
{
    for (const char* scheme : {"http://", "https://"}) {
        const size_t length = ::strlen(scheme);
        if (address.size() > length && ::_strnicmp(address.c_str(), scheme, length) == 0)
            return true;
    }
    return false;
}

std::string ProductPage(const std::string& programFolder, const std::string& fallback)
{
    const std::string page = ReadInstallValue(programFolder, kProductPageKey);
    return IsWebAddress(page) ? page : fallback;
}

} // namespace hwguard
