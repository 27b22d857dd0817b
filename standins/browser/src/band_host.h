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

    // The bands by position, as the View menu names them: the default value of the
    // band's CLSID key, or the CLSID when it has none.
    size_t Count() const noexcept { return m_bands.size(); }
    std::string Name(size_t index) const;
    bool Shown(size_t index) const noexcept { return index < m_bands.size() && m_bands[index].shown; }
    // Shows or hides a band in the rebar (ShowDW) and remembers it for the user.
    void SetShown(size_t index, bool shown);
    // Locked bands lose their grippers.
    void SetLocked(bool locked);

private:
    struct Band {
        std::string clsid;
        DWORD id = 0;
        winlib::ComPtr<IUnknown> object;
        winlib::ComPtr<IDeskBand> deskBand;
        winlib::ComPtr<IObjectWithSite> withSite;
        HWND window = nullptr;
        bool shown = true;
    };
    void Measure(Band& band, bool insert);
    void Record(const std::string& text) const;

    HWND m_rebar = nullptr;
    int m_window = 0;
    winlib::ComPtr<CBandSite> m_site;
    std::vector<Band> m_bands;
    bool m_locked = false;
};

} // namespace browser
