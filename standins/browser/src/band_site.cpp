/*
 * Answers the calls a toolbar band makes on its site: which window it sits in, which services the
 * browser offers, and what happens when its band information changes. Service requests go to the
 * browser object or to a privacy list built for the request, while a band-info command goes back
 * to the CBandHost. Disconnect drops both pointers, so a band that still holds the site afterwards
 * gets E_NOINTERFACE for services, and its band-info command is noted without reaching the host.
 */
#include "band_site.h"

#include "band_host.h"
#include "dom_document.h"
#include "privacy_records.h"
#include "transcript.h"
#include "web_browser.h"

#include <exdisp.h>
#include <shlguid.h>

namespace browser {

CBandSite::CBandSite(HWND rebar, CWebBrowser* browser, CBandHost* host, int window)
    : m_rebar(rebar), m_browser(browser), m_host(host), m_window(window)
{
}

const winlib::InterfaceTable& CBandSite::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CBandSite, IOleWindow>(IID_IOleWindow),
        winlib::InterfaceEntryOf<CBandSite, IServiceProvider>(IID_IServiceProvider),
        winlib::InterfaceEntryOf<CBandSite, IOleCommandTarget>(IID_IOleCommandTarget),
        winlib::InterfaceEntryOf<CBandSite, IInputObjectSite>(IID_IInputObjectSite),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

void CBandSite::Disconnect() noexcept
{
    m_host = nullptr;
    // Ends this site's hold on the browser even while a band still keeps a reference to the site
    // itself.
    m_browser.reset();
}

STDMETHODIMP CBandSite::GetWindow(HWND* hwnd)
{
    if (!hwnd)
        return E_POINTER;
    *hwnd = m_rebar;
    return m_rebar ? S_OK : E_FAIL;
}

STDMETHODIMP CBandSite::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

STDMETHODIMP CBandSite::QueryService(REFGUID service, REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // The browser object decides which interfaces it hands out. After Disconnect m_browser is null
    // and the request falls through to the refusal at the end.
    if ((IsEqualGUID(service, SID_SWebBrowserApp) || IsEqualGUID(service, SID_SInternetExplorer)) && m_browser)
        return m_browser->QueryInterface(iid, ppv);
    if (IsEqualGUID(service, __uuidof(IEnumPrivacyRecords)) && m_browser) {
        // The privacy list of the page shown in the window.
        const CDocument* document = m_browser->Document();
        // Stays empty when there is no document or page, so the band then gets an empty list and
        // not an error.
        std::vector<PrivacyRecordDef> records;
        if (document && document->Page())
            records = document->Page()->privacyRecords;
        Note("site", m_window, "QueryService privacy records (" + std::to_string(records.size()) + ")");
        // The local reference ends on return, so what keeps the list alive is the reference
        // QueryInterface gives the caller. If that call fails, the list is freed here.
        const auto list = winlib::MakeComObject<CPrivacyRecords>(std::move(records), m_window);
        return list->QueryInterface(iid, ppv);
    }
    // A GUID in braces takes 38 characters and a terminator, so 64 is enough for both buffers, and
    // its plain ASCII survives the code page conversion.
    wchar_t text[64] = L"";
    ::StringFromGUID2(service, text, 64);
    char narrow[64] = "";
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
    Note("site", m_window, std::string("QueryService ") + narrow + " not offered");
    return E_NOINTERFACE;
}

STDMETHODIMP CBandSite::QueryStatus(const GUID*, ULONG, OLECMD*, OLECMDTEXT*) { return E_NOTIMPL; }

STDMETHODIMP CBandSite::Exec(const GUID* group, DWORD id, DWORD option, VARIANT* in, VARIANT*)
{
    if (group && IsEqualGUID(*group, CGID_DeskBand) && id == DBID_BANDINFOCHANGED) {
        // The band id is optional: a missing argument, or one that is not VT_I4, is passed on as
        // 0.
        DWORD band = 0;
        if (in && in->vt == VT_I4)
            band = static_cast<DWORD>(in->lVal);
        Note("site", m_window, "Exec CGID_DeskBand DBID_BANDINFOCHANGED band=" + std::to_string(band) +
                                   " option=" + std::to_string(option));
        if (m_host)
            m_host->BandInfoChanged(band);
        return S_OK;
    }
    Note("site", m_window, "Exec command " + std::to_string(id) + " not supported");
    return OLECMDERR_E_UNKNOWNGROUP;
}

STDMETHODIMP CBandSite::OnFocusChangeIS(IUnknown*, BOOL focus)
{
    Note("site", m_window, std::string("OnFocusChangeIS ") + (focus ? "true" : "false"));
    return S_OK;
}

} // namespace browser
