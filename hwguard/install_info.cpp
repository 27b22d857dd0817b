#include "install_info.h"

#include "file_utilities.h"

#include <windows.h>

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

std::string ProductPage(const std::string& programFolder, const std::string& fallback)
{
    const std::string page = ReadInstallValue(programFolder, kProductPageKey);
    return page.empty() ? fallback : page;
}

} // namespace hwguard
