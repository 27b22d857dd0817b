// What the installer left next to the program: "hwgrd.ini" names the installation folder,
// where the uninstaller "unwise.exe" and the installation log "hwgrd.LOG" live.
#pragma once

#include <string>

namespace hwguard {

inline constexpr char kInstallIniFile[] = "hwgrd.ini";
inline constexpr char kInstallSection[] = "Main";
inline constexpr char kInstallDirKey[] = "Dir";
inline constexpr char kUninstallerFile[] = "unwise.exe";
inline constexpr char kInstallLogFile[] = "hwgrd.LOG";
inline constexpr char kProductPageKey[] = "ProductPage";

// The installation folder from "hwgrd.ini" in `programFolder`, with a trailing backslash;
// `programFolder` itself when the file or the value is missing or empty.
std::string InstallFolder(const std::string& programFolder);

// The vendor's product page: "ProductPage" in section "Main" of "hwgrd.ini" in
// `programFolder`, so an installation can point it elsewhere; `fallback` when not set or
// not an http:// or https:// address. The page goes to the shell, which would run any
// program or document a changed file named instead.
std::string ProductPage(const std::string& programFolder, const std::string& fallback);
// True for an address of the http or https scheme (in any case) with something after it.
bool IsWebAddress(const std::string& address);

} // namespace hwguard
