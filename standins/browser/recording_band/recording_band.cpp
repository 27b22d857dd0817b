/*
 * Implements the band as a COM object whose connections follow its site. SetSite takes the browser
 * from the site's service provider, connects a sink to each of the two event interfaces, creates a
 * small child window and starts the dialog watch; the private Detach undoes all but the window.
 * The destructor also runs Detach, so a band released without SetSite(NULL) still disconnects. The
 * other methods mostly give fixed answers that a host can measure and show.
 */
#include "recording_band.h"

#include "band_log.h"
#include "dialog_watch.h"

#include "winlib/handles.h"

#include <exdisp.h>
#include <shlguid.h>

#include <cstdio>

namespace recording {

// {6A1F2C3E-5B7D-4E21-9C0A-3D8E4F5A6B71}
const CLSID CLSID_RecordingBand = {0x6a1f2c3e, 0x5b7d, 0x4e21, {0x9c, 0x0a, 0x3d, 0x8e, 0x4f, 0x5a, 0x6b, 0x71}};

// A missing value, one that is not REG_SZ or one that does not fit in 512 bytes with its
// terminator gives an empty string, so options compared with "yes" are off by default.
std::string ConfigString(const char* name)
{
    char value[512] = "";
    DWORD size = sizeof value;
    if (::RegGetValueA(HKEY_CURRENT_USER, "Software\\AdwardenTest\\RecordingBand", name, RRF_RT_REG_SZ, nullptr, value,
                       &size) != ERROR_SUCCESS)
        return std::string();
    return value;
}

namespace {

std::string Hex(HRESULT hr)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(hr));
    return text;
}

} // namespace

CRecordingBand::CRecordingBand() { Log("created"); }

CRecordingBand::~CRecordingBand()
{
    Detach();
    if (m_window)
        ::DestroyWindow(m_window);
    Log("final release");
}

const winlib::InterfaceTable& CRecordingBand::InterfaceMap()
{
    // IDeskBand derives from IDockingWindow, which derives from IOleWindow, so the same interface
    // pointer answers for all three.
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CRecordingBand, IObjectWithSite>(IID_IObjectWithSite),
        winlib::InterfaceEntryOf<CRecordingBand, IDeskBand>(IID_IDeskBand),
        winlib::InterfaceEntryOf<CRecordingBand, IDeskBand>(IID_IDockingWindow),
        winlib::InterfaceEntryOf<CRecordingBand, IDeskBand>(IID_IOleWindow),
        winlib::InterfaceEntryOf<CRecordingBand, IInputObject>(IID_IInputObject),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

// Can be called repeatedly: the flag, the null pointers and the zero cookies make a second run do
// nothing. The dialog watch goes before m_browser is released because it keeps the browser as a
// plain pointer without a reference.
void CRecordingBand::Detach()
{
    if (m_watchingDialogs)
        CDialogWatch::Detach();
    m_watchingDialogs = false;
    for (int i = 0; i < 2; ++i) {
        if (m_points[i] && m_cookies[i])
            m_points[i]->Unadvise(m_cookies[i]);
        m_points[i].reset();
        m_cookies[i] = 0;
    }
    m_browser.reset();
    m_site.reset();
}

STDMETHODIMP CRecordingBand::SetSite(IUnknown* site)
{
    if (!site) {
        Log("SetSite(NULL)");
        Detach();
        return S_OK;
    }
    // A second site without SetSite(NULL) in between must not leave the old sinks connected or
    // count the dialog watch twice.
    Detach();
    m_site = site;
    winlib::ComPtr<IOleWindow> oleWindow;
    HWND parent = nullptr;
    if (FAILED(m_site.As(IID_IOleWindow, oleWindow)) || FAILED(oleWindow->GetWindow(&parent)) || !parent) {
        Log("SetSite: the site has no window");
        return E_FAIL;
    }
    char parentClass[64] = "";
    ::GetClassNameA(parent, parentClass, sizeof parentClass);
    winlib::ComPtr<IServiceProvider> services;
    HRESULT hr = m_site.As(IID_IServiceProvider, services);
    if (SUCCEEDED(hr))
        hr = services->QueryService(SID_SWebBrowserApp, IID_IWebBrowser2, m_browser.put_void());
    if (FAILED(hr)) {
        Log("SetSite: QueryService(SID_SWebBrowserApp) failed " + Hex(hr));
        return hr;
    }
    winlib::ComPtr<IConnectionPointContainer> container;
    hr = m_browser.As(IID_IConnectionPointContainer, container);
    const IID* iids[2] = {&DIID_DWebBrowserEvents2, &DIID_DWebBrowserEvents};
    for (int i = 0; SUCCEEDED(hr) && i < 2; ++i) {
        hr = container->FindConnectionPoint(*iids[i], m_points[i].put());
        // Index 0 is the newer event interface and index 1 the older, which the first argument
        // tells the sink. The connection point keeps its own reference, so the sink outlives this
        // local pointer.
        winlib::ComPtr<CBandEvents> sink = winlib::MakeComObject<CBandEvents>(i == 1, m_browser.get());
        if (SUCCEEDED(hr))
            hr = m_points[i]->Advise(static_cast<IDispatch*>(sink.get()), &m_cookies[i]);
    }
    if (FAILED(hr)) {
        Log("SetSite: advise failed " + Hex(hr));
        return hr;
    }
    // Created once and kept across later sites until the destructor.
    if (!m_window)
        m_window = ::CreateWindowExA(0, "STATIC", "recording band", WS_CHILD | SS_LEFT, 0, 0, 120, 22, parent, nullptr,
                                     nullptr, nullptr);
    // Reached only when both sinks are connected. The flag makes Detach give back just the use
    // taken here, since other bands on the thread share the count.
    CDialogWatch::Attach(m_browser.get());
    m_watchingDialogs = true;
    SHANDLE_PTR frame = 0;
    m_browser->get_HWND(&frame);
    char frameClass[64] = "";
    ::GetClassNameA(reinterpret_cast<HWND>(frame), frameClass, sizeof frameClass);
    Log(std::string("SetSite(site) window=") + parentClass + " browser frame=" + frameClass + " advised both");
    // A call the browser does not implement, as an add-on might make one: the browser
    // must report it.
    if (ConfigString("AskStatusText") == "yes") {
        BSTR text = nullptr;
        Log("get_StatusText " + Hex(m_browser->get_StatusText(&text)));
        ::SysFreeString(text);
    }
    return S_OK;
}

STDMETHODIMP CRecordingBand::GetSite(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    return m_site ? m_site->QueryInterface(iid, ppv) : E_FAIL;
}

STDMETHODIMP CRecordingBand::GetWindow(HWND* hwnd)
{
    if (!hwnd)
        return E_POINTER;
    *hwnd = m_window;
    return S_OK;
}

STDMETHODIMP CRecordingBand::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

STDMETHODIMP CRecordingBand::ShowDW(BOOL show)
{
    Log(std::string("ShowDW(") + (show ? "TRUE" : "FALSE") + ")");
    if (m_window)
        ::ShowWindow(m_window, show ? SW_SHOW : SW_HIDE);
    return S_OK;
}

// Only hides the window. A host that calls ShowDW(FALSE) and then CloseDW therefore leaves
// ShowDW(FALSE), CloseDW, ShowDW(FALSE) in the log.
STDMETHODIMP CRecordingBand::CloseDW(DWORD)
{
    Log("CloseDW");
    return ShowDW(FALSE);
}

STDMETHODIMP CRecordingBand::ResizeBorderDW(LPCRECT, IUnknown*, BOOL) { return E_NOTIMPL; }

// Fills just the fields the mask asks for. Clearing DBIM_BKCOLOR tells the host to use its default
// background: a mask of DBIM_MINSIZE and DBIM_BKCOLOR returns as DBIM_MINSIZE, with a size of 120
// by 22.
STDMETHODIMP CRecordingBand::GetBandInfo(DWORD bandId, DWORD viewMode, DESKBANDINFO* info)
{
    Log("GetBandInfo(" + std::to_string(bandId) + ", " + std::to_string(viewMode) + ")");
    if (!info)
        return E_INVALIDARG;
    if (info->dwMask & DBIM_MINSIZE)
        info->ptMinSize = POINTL{120, 22};
    if (info->dwMask & DBIM_MAXSIZE)
        info->ptMaxSize = POINTL{-1, 22};
    if (info->dwMask & DBIM_INTEGRAL)
        info->ptIntegral = POINTL{1, 1};
    if (info->dwMask & DBIM_ACTUAL)
        info->ptActual = POINTL{120, 22};
    if (info->dwMask & DBIM_TITLE)
        info->wszTitle[0] = L'\0';
    if (info->dwMask & DBIM_MODEFLAGS)
        info->dwModeFlags = DBIMF_NORMAL;
    info->dwMask &= ~DBIM_BKCOLOR;
    return S_OK;
}

STDMETHODIMP CRecordingBand::UIActivateIO(BOOL, MSG*) { return S_OK; }
STDMETHODIMP CRecordingBand::HasFocusIO() { return S_FALSE; }
STDMETHODIMP CRecordingBand::TranslateAcceleratorIO(MSG*) { return S_FALSE; }

} // namespace recording
