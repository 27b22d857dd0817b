// Shell shortcuts (".lnk" files): where the Startup folder is and what a shortcut points at.
#pragma once

#include <string>

namespace hwguard {

class CShortcutLink {
public:
    // The user's Startup folder (CSIDL_STARTUP) with a trailing backslash, or "" when the
    // shell does not know one.
    static std::string StartupFolder();
    // The target path stored in a shortcut file, or "" when it cannot be loaded. Needs COM
    // on the calling thread.
    static std::string ReadTarget(const std::string& shortcutPath);
};

} // namespace hwguard
