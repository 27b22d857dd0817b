// Which addresses belong to the update sites whose trust the add-on offers.
#include "foundation/url_crack.h"
#include "host/update_site_prompt.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdateSites, AnAddressIsAnUpdateSiteByItsServerAndTheOfficeSitesPaths)
{
    struct Case {
        const char* address;
        UpdateSite site;
    };
    const Case cases[] = {
        {"http://windowsupdate.microsoft.com/", UpdateSite::kWindowsUpdate},
        {"https://v4.WindowsUpdate.Microsoft.com/en/default.asp", UpdateSite::kWindowsUpdate},
        {"http://officeupdate.microsoft.com/", UpdateSite::kOfficeUpdate},
        {"http://office.microsoft.com/ProductUpdate/catalog.aspx", UpdateSite::kOfficeUpdate},
        {"http://office.microsoft.com/en-us/Update/", UpdateSite::kNone}, // the path must follow the host
        {"http://office.microsoft.com/Update?x=1", UpdateSite::kOfficeUpdate},
        {"http://office.microsoft.com/en-us/default.aspx", UpdateSite::kNone},
        {"http://www.microsoft.com/windowsupdate.microsoft.com/", UpdateSite::kNone}, // only the server counts
        {"http://plain.example/?go=office.microsoft.com/Update", UpdateSite::kNone},
        {"http://plain.example/", UpdateSite::kNone},
        {"not an address", UpdateSite::kNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpdateSiteOf(ServerUrl(c.address, false), c.address), c.site) << c.address;
    }
}

} // namespace
