// The offer to put the operating system's and the office suite's update sites into the
// Trusted sites zone, where the add-on leaves pages alone: those sites need the scripts,
// controls and popups that a level may turn off. Asked at most once per browser window
// and visit to the site, never for a site that is trusted already.
#pragma once

#include <windows.h>
#include <urlmon.h>

#include <string>

enum class UpdateSite { kNone, kWindowsUpdate, kOfficeUpdate };

// Which update site an address belongs to, from its server part (scheme prefix and host)
// and the whole address.
UpdateSite UpdateSiteOf(const std::string& server, const std::string& address);

class CUpdateSitePrompt {
public:
    // A top-level navigation of the window to an address that is not a script address.
    // Asks modally, owned by the active window; failures to add a site are reported in a
    // message box owned by topParent.
    void OnTopLevelNavigation(const std::string& address, IInternetSecurityManager* manager, HWND topParent);

private:
    bool m_bAskedWindowsUpdate = false;
    bool m_bAskedOfficeUpdate = false;
};
