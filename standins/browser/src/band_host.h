// The toolbar bands of one browser window: every CLSID named under HKLM
// "SOFTWARE\Microsoft\Internet Explorer\Toolbar" is created in process, sited,
// measured with GetBandInfo, put into the rebar and shown; at close each one gets
// ShowDW(FALSE), CloseDW, SetSite(NULL) and its last release.
#pragma once

#include "band_site.h"

#include "winlib/com_ptr.h"

#include <shobjidl.h>

#include <string>
#include <vector>

namespace browser {

class CWebBrowser;

class CBandHost {
public:
    void Create(HWND rebar, CWebBrowser* browser, int window);
    void Close();
    // A band asked to be measured again.
    void BandInfoChanged(DWORD bandId);
    // Gives a key message to the band that has the focus; true when it took it.
    bool TranslateAccelerator(MSG* message);

private:
    struct Band {
        std::string clsid;
        DWORD id = 0;
        winlib::ComPtr<IUnknown> object;
        winlib::ComPtr<IDeskBand> deskBand;
        winlib::ComPtr<IObjectWithSite> withSite;
        HWND window = nullptr;
    };
    void Measure(Band& band, bool insert);
    void Record(const std::string& text) const;

    HWND m_rebar = nullptr;
    int m_window = 0;
    winlib::ComPtr<CBandSite> m_site;
    std::vector<Band> m_bands;
};

} // namespace browser
