#include "band_host.h"

#include "text_conversion.h"
#include "environment.h"
#include "transcript.h"
#include "view_menu.h"
#include "web_browser.h"

#include "winlib/handles.h"

#include <commctrl.h>

#include <cstdio>

namespace browser {

namespace {

std::string Hex(HRESULT hr)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(hr));
    return text;
}

std::vector<std::string> RegisteredToolbars()
{
    std::vector<std::string> result;
    winlib::RegKey key;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, CEnvironment::kToolbarKey, 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return result;
    for (DWORD i = 0;; ++i) {
        char name[256];
        // Reset each round, because RegEnumValueA replaces it with the length of the name it
        // returned.
        DWORD length = sizeof name;
        if (::RegEnumValueA(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        CLSID clsid;
        // Only names in braces that parse as a CLSID count; other values under the key are
        // skipped.
        if (name[0] == '{' && SUCCEEDED(::CLSIDFromString(Wide(name).c_str(), &clsid)))
            result.push_back(name);
    }
    return result;
}

} // namespace

void CBandHost::Record(const std::string& text) const { Note("band-host", m_window, text); }

void CBandHost::Create(HWND rebar, CWebBrowser* browser, int window)
{
    m_rebar = rebar;
    m_window = window;
    m_site = winlib::MakeComObject<CBandSite>(rebar, browser, this, window);
    DWORD nextId = 0;
    for (const std::string& name : RegisteredToolbars()) {
        Band band;
        band.clsid = name;
        band.id = nextId++;
        CLSID clsid{};
        ::CLSIDFromString(Wide(name).c_str(), &clsid);
        HRESULT hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, band.object.put_void());
        if (FAILED(hr)) {
            Record("band " + name + " CoCreateInstance failed " + Hex(hr));
            continue;
        }
        if (FAILED(band.object.As(IID_IObjectWithSite, band.withSite))) {
            Record("band " + name + " has no IObjectWithSite");
            continue;
        }
        hr = band.withSite->SetSite(static_cast<IOleWindow*>(m_site.get()));
        Record("band " + name + " SetSite(site) " + Hex(hr));
        if (FAILED(hr))
            continue;
        if (FAILED(band.object.As(IID_IDeskBand, band.deskBand))) {
            Record("band " + name + " has no IDeskBand");
            band.withSite->SetSite(nullptr);
            continue;
        }
        band.deskBand->GetWindow(&band.window);
        band.shown = CViewMenu::BandShown(name);
        m_locked = CViewMenu::Locked();
        Measure(band, true);
        hr = band.deskBand->ShowDW(band.shown ? TRUE : FALSE);
        Record("band " + name + (band.shown ? " ShowDW(TRUE) " : " ShowDW(FALSE) ") + Hex(hr));
        m_bands.push_back(std::move(band));
    }
}

std::string CBandHost::Name(size_t index) const
{
    if (index >= m_bands.size())
        return std::string();
    std::string name;
    bool isNumber = false;
    if (CEnvironment::ReadValue(HKEY_CLASSES_ROOT, "CLSID\\" + m_bands[index].clsid, "", name, isNumber) && !isNumber &&
        !name.empty())
        return name;
    return m_bands[index].clsid;
}

void CBandHost::SetShown(size_t index, bool shown)
{
    if (index >= m_bands.size() || m_bands[index].shown == shown)
        return;
    Band& band = m_bands[index];
    band.shown = shown;
    CEnvironment::SetDword(HKEY_CURRENT_USER, CEnvironment::kToolbarStateKey, band.clsid, shown ? 1 : 0);
    ::SendMessageA(m_rebar, RB_SHOWBAND, ::SendMessageA(m_rebar, RB_IDTOINDEX, band.id, 0), shown ? TRUE : FALSE);
    const HRESULT hr = band.deskBand->ShowDW(shown ? TRUE : FALSE);
    Record("band " + band.clsid + (shown ? " shown from the View menu, ShowDW(TRUE) " : " hidden from the View menu, ShowDW(FALSE) ") +
           Hex(hr));
}

void CBandHost::SetLocked(bool locked)
{
    m_locked = locked;
    CEnvironment::SetDword(HKEY_CURRENT_USER, CEnvironment::kToolbarStateKey, "Locked", locked ? 1 : 0);
    for (Band& band : m_bands)
        Measure(band, false);
    Record(locked ? "toolbars locked" : "toolbars unlocked");
}

void CBandHost::Measure(Band& band, bool insert)
{
    DESKBANDINFO info{};
    info.dwMask = DBIM_MINSIZE | DBIM_MAXSIZE | DBIM_INTEGRAL | DBIM_ACTUAL | DBIM_TITLE | DBIM_MODEFLAGS | DBIM_BKCOLOR;
    const HRESULT hr = band.deskBand->GetBandInfo(band.id, DBIF_VIEWMODE_NORMAL, &info);
    char text[256];
    std::snprintf(text, sizeof text, "GetBandInfo(%lu) %s min=%ldx%ld actual=%ldx%ld mask=0x%lx", band.id, Hex(hr).c_str(),
                  info.ptMinSize.x, info.ptMinSize.y, info.ptActual.x, info.ptActual.y, info.dwMask);
    Record("band " + band.clsid + " " + text);
    REBARBANDINFOA rb{};
    rb.cbSize = sizeof rb;
    rb.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_ID | RBBIM_STYLE | RBBIM_SIZE;
    rb.fStyle = RBBS_CHILDEDGE | (m_locked ? RBBS_NOGRIPPER : RBBS_GRIPPERALWAYS) | (band.shown ? 0 : RBBS_HIDDEN);
    rb.hwndChild = band.window;
    rb.wID = band.id;
    rb.cxMinChild = SUCCEEDED(hr) ? info.ptMinSize.x : 0;
    rb.cyMinChild = SUCCEEDED(hr) && info.ptMinSize.y > 0 ? info.ptMinSize.y : 24;
    rb.cx = SUCCEEDED(hr) && info.ptActual.x > 0 ? info.ptActual.x : 200;
    if (insert) {
        ::SendMessageA(m_rebar, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&rb));
        return;
    }
    const LRESULT index = ::SendMessageA(m_rebar, RB_IDTOINDEX, band.id, 0);
    if (index >= 0)
        ::SendMessageA(m_rebar, RB_SETBANDINFOA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rb));
}

void CBandHost::BandInfoChanged(DWORD bandId)
{
    for (Band& band : m_bands)
        if (band.id == bandId && band.deskBand)
            Measure(band, false);
}

bool CBandHost::TranslateAccelerator(MSG* message)
{
    if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST)
        return false;
    for (Band& band : m_bands) {
        winlib::ComPtr<IInputObject> input;
        if (FAILED(band.object.As(IID_IInputObject, input)))
            continue;
        // Compared with S_OK because S_FALSE is also a success code. The first band with the focus
        // decides, even when it declines the key.
        if (input->HasFocusIO() == S_OK)
            return input->TranslateAcceleratorIO(message) == S_OK;
    }
    return false;
}

void CBandHost::Close()
{
    // The list is emptied first, so calls that come back into the host during teardown find no
    // bands.
    std::vector<Band> bands = std::move(m_bands);
    m_bands.clear();
    for (Band& band : bands) {
        if (band.deskBand) {
            Record("band " + band.clsid + " ShowDW(FALSE) " + Hex(band.deskBand->ShowDW(FALSE)));
            Record("band " + band.clsid + " CloseDW " + Hex(band.deskBand->CloseDW(0)));
        }
        if (band.withSite)
            Record("band " + band.clsid + " SetSite(NULL) " + Hex(band.withSite->SetSite(nullptr)));
        band.deskBand.reset();
        band.withSite.reset();
        band.object.reset();
        Record("band " + band.clsid + " released");
    }
    if (m_site) {
        // A band that kept a reference to the site can still call it; disconnecting cuts such
        // calls off from the host and the browser.
        m_site->Disconnect();
        m_site.reset();
    }
}

} // namespace browser
