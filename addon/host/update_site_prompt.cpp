#include "host/update_site_prompt.h"

#include "foundation/address_forms.h"
#include "foundation/no_case.h"
#include "foundation/settings.h"
#include "foundation/trusted_zone.h"
#include "foundation/url_crack.h"
#include "foundation/utilities.h"
#include "foundation/click_warning.h"
#include "resources/resource.h"
#include "winlib/bstr.h"

#include <vector>

namespace {

// The update services' hosts, as dialogs 252 and 261 name them.
constexpr char kWindowsUpdateHost[] = "windowsupdate.microsoft.com";
constexpr char kOfficeHost[] = "office.microsoft.com";
constexpr char kOfficeUpdateHost[] = "officeupdate.microsoft.com";
// The office suite's main site is an update site only on these paths.
constexpr const char* kOfficeUpdatePaths[] = {"/Update", "/ProductUpdate"};

bool OnOfficeUpdatePath(const std::string& address)
{
    for (const char* path : kOfficeUpdatePaths) {
        if (ContainsNoCase(address, std::string(kOfficeHost) + path))
            return true;
    }
    return false;
}

// Adds the patterns to the Trusted sites zone (they are not https addresses, so the zone's
// "secure sites only" flag is lifted for each). Reports a failure of the last pattern, as
// that is the one the user sees last.
void AddToTrustedZone(IInternetSecurityManager* manager, const std::vector<std::string>& patterns, HWND owner)
{
    HRESULT hr = E_FAIL;
    for (const std::string& pattern : patterns)
        hr = ChangeTrustedZoneMapping(manager, pattern, SZM_CREATE);
    if (FAILED(hr))
        ShowWarningBox(owner, LoadResourceString(TrustedZoneFailureText(hr)).c_str());
}

} // namespace

UpdateSite UpdateSiteOf(const std::string& server, const std::string& address)
{
    if (ContainsNoCase(server, kWindowsUpdateHost))
        return UpdateSite::kWindowsUpdate;
    if ((ContainsNoCase(server, kOfficeHost) && OnOfficeUpdatePath(address)) || ContainsNoCase(server, kOfficeUpdateHost))
        return UpdateSite::kOfficeUpdate;
    return UpdateSite::kNone;
}

void CUpdateSitePrompt::OnTopLevelNavigation(const std::string& address, IInternetSecurityManager* manager,
                                             HWND topParent)
{
    if (IsAboutBlank(address))
        return;
    const UpdateSite site = UpdateSiteOf(ServerUrl(address, false), address);
    if (site == UpdateSite::kNone) {
        // Another site: coming back to an update site is a new visit.
        m_bAskedWindowsUpdate = false;
        m_bAskedOfficeUpdate = false;
        return;
    }
    const bool windows = site == UpdateSite::kWindowsUpdate;
    const BoolSetting& wanted = windows ? setting::AskWindowsUpdate : setting::AskOfficeUpdate;
    if (!ReadSetting(wanted))
        return;
    bool& asked = windows ? m_bAskedWindowsUpdate : m_bAskedOfficeUpdate;
    if (asked || !manager)
        return;
    const winlib::Bstr wide(address);
    DWORD zone = URLZONE_INVALID;
    if (!wide || FAILED(manager->MapUrlToZone(wide.get(), &zone, 0)) || zone == URLZONE_TRUSTED)
        return;

    asked = true;
    CClickWarning question(windows ? IDD_WINDOWS_UPDATE_WARNING : IDD_OFFICE_UPDATE_WARNING);
    const INT_PTR button = question.DoModal(::GetActiveWindow());
    if (button == -1)
        return; // never shown: nothing was answered
    WriteSetting(wanted, question.Result() == 0);
    if (button != IDYES)
        return;
    if (windows)
        AddToTrustedZone(manager, {std::string("*.") + kWindowsUpdateHost}, topParent);
    else
        AddToTrustedZone(manager, {kOfficeHost, kOfficeUpdateHost}, topParent);
}
