#include "host/band.h"

#include "foundation/band_instances.h"
#include "foundation/browser_version.h"
#include "foundation/copy_data.h"
#include "foundation/last_input_target.h"
#include "foundation/messages.h"
#include "foundation/names.h"
#include "foundation/no_case.h"
#include "foundation/notify.h"
#include "foundation/override_keys.h"
#include "foundation/popup_handoff.h"
#include "foundation/popup_state_codes.h"
#include "foundation/settings.h"
#include "foundation/shared_state.h"
#include "foundation/sounds.h"
#include "foundation/thread_hooks.h"
#include "foundation/trace.h"
#include "foundation/utilities.h"
#include "foundation/window_finding.h"
#include "host/click_warning.h"
#include "host/popup_hooks.h"
#include "host/sp_check_window.h"
#include "host/sp_top_subclass2.h"
#include "host/web_browser_events2_sink.h"
#include "host/web_browser_events_sink.h"
#include "popup/decision/popup_category.h"
#include "popup/decision/popup_decision.h"
#include "popup/decision/verdict_trace.h"
#include "popup/lists/site_lists.h"
#include "popup/page/click_frame.h"
#include "popup/page/com_identity.h"
#include "popup/page/document_facts.h"
#include "popup/page/script_address.h"
#include "resources/resource.h"
#include "winlib/bstr.h"
#include "winlib/hresult_guard.h"
#include "winlib/variant.h"
#include "winlib/window_enum.h"

#include <vector>

namespace {

constexpr char kAboutBlank[] = "about:blank";
// The page-status bit of popups.
constexpr DWORD kPopupStatusBit = 0x100;
// The page-status bit of automatic resizing.
constexpr DWORD kResizeStatusBit = 0x800;
// Post data this long is not traced.
constexpr ULONG kTracePostDataLimit = 3750;
// How long a quitting window waits for another browser frame to take note; a hung browser
// must not hang this one.
constexpr UINT kFrameNotifyTimeout = 2000;

// Window handles fit 32 bits on every Windows, as the trace lines print them.
unsigned TraceHandle(HWND window)
{
    return static_cast<unsigned>(HandleToUlong(window));
}

bool IsAboutBlank(const std::string& address)
{
    return EqualsNoCase(address, kAboutBlank);
}

std::string ClassNameOf(HWND window, int limit)
{
    std::string name(static_cast<size_t>(limit) + 1, '\0');
    const int length = ::GetClassNameA(window, name.data(), limit + 1);
    name.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return name;
}

HWND BrowserWindowOf(IWebBrowser2* browser)
{
    SHANDLE_PTR window = 0;
    if (!browser || FAILED(browser->get_HWND(&window)))
        return nullptr;
    return reinterpret_cast<HWND>(window);
}

HRESULT Navigate2(IWebBrowser2* browser, const std::string& url, LONG flags)
{
    winlib::Variant address = winlib::Variant::FromString(url);
    winlib::Variant navFlags = winlib::Variant::FromLong(flags);
    winlib::Variant empty;
    return browser->Navigate2(address.get(), navFlags.get(), empty.get(), empty.get(), empty.get());
}

// The post data of a form, when it is a byte array short enough to trace.
std::string TraceablePostData(const VARIANT* postData)
{
    if (!postData || V_VT(postData) != (VT_ARRAY | VT_UI1) || !V_ARRAY(postData))
        return std::string();
    SAFEARRAY* array = V_ARRAY(postData);
    LONG lower = 0;
    LONG upper = -1;
    if (FAILED(::SafeArrayGetLBound(array, 1, &lower)) || FAILED(::SafeArrayGetUBound(array, 1, &upper)))
        return std::string();
    const ULONG size = static_cast<ULONG>(upper - lower + 1);
    if (size == 0 || size >= kTracePostDataLimit)
        return std::string();
    void* data = nullptr;
    if (FAILED(::SafeArrayAccessData(array, &data)))
        return std::string();
    std::string text(static_cast<const char*>(data), size);
    ::SafeArrayUnaccessData(array);
    return text;
}


} // namespace

// The questions of the new-window decision, answered from the band's state.
class CAdwardenBand::DecisionQuestions : public PopupQuestions {
public:
    explicit DecisionQuestions(CAdwardenBand& band) : m_band(band) {}

    bool IsExemptZone(const std::string& originC) override { return m_band.IsExemptZone(originC, true); }
    bool IsUserInputInFrame() override { return ::IsUserInputInFrame(m_band.GatherInputFacts(), m_band.m_hWndTopParent); }
    void ClearNewWindowLink() override { m_band.m_bNewWindowLink = false; }
    int FindClickedFrameEventType() override
    {
        m_band.FindClickedFrame();
        return m_band.m_nEventType;
    }
    void ForgetClickTarget() override { m_band.ForgetClickTarget(); }
    bool IsErrorPageRequest(const std::string& originC, const std::string& destC) override
    {
        return m_band.IsErrorPageRequest(originC, destC);
    }
    bool IsNestedPopupFrame() override { return m_band.m_hWndTopParent && m_band.IsHiddenPopupFrame(); }

private:
    CAdwardenBand& m_band;
};

// ---------------------------------------------------------------------------------------
// Construction and final release

CAdwardenBand::CAdwardenBand()
{
    AttachBandInstance();
    m_bFlashEnabled = ReadSetting(setting::FlashEnabled) != 0;
    m_dwWarnings = ReadSetting(setting::Warnings);
    m_bOldBrowser = IsBrowserBefore55();
    CThreadHooks::Acquire();
    m_bThreadRegistered = true;
    ResetPageStatus();
    // Without a security manager no zone exemption applies.
    ::CoCreateInstance(CLSID_InternetSecurityManager, nullptr, CLSCTX_INPROC_SERVER, IID_IInternetSecurityManager,
                       m_spSecurityManager.put_void());
}

CAdwardenBand::~CAdwardenBand()
{
    if (m_bThreadRegistered)
        CThreadHooks::Release();
    TraceAt(2, "%x Destroyed Tool Bar HWND %x, Process %x\r\n", Identity(), TraceHandle(m_toolbar.Window()),
            static_cast<unsigned>(::GetCurrentProcessId()));
    m_toolbar.Destroy();
    m_trackers.ReleaseAll();
    DetachBandInstance();
    DisconnectEvents();
}

const winlib::InterfaceTable& CAdwardenBand::InterfaceMap()
{
    using Band = CAdwardenBand;
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<Band, IObjectWithSite>(IID_IObjectWithSite),
        winlib::InterfaceEntryOf<Band, IInputObject>(IID_IInputObject),
        winlib::InterfaceEntryOf<Band, IDeskBand>(IID_IDeskBand),
        winlib::InterfaceEntryOf<Band, IDeskBand>(IID_IDockingWindow),
        winlib::InterfaceEntryOf<Band, IDeskBand>(IID_IOleWindow),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

// The band's identity in trace lines: its address, in the 32 bits the line format has.
unsigned CAdwardenBand::Identity() const noexcept
{
    return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(this));
}

// ---------------------------------------------------------------------------------------
// IObjectWithSite

STDMETHODIMP CAdwardenBand::SetSite(IUnknown* site)
{
    return winlib::CatchAsHresult([&] { return site ? Attach(site) : Detach(); });
}

STDMETHODIMP CAdwardenBand::GetSite(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (!m_spUnkSite)
        return E_FAIL;
    return m_spUnkSite->QueryInterface(iid, ppv);
}

HRESULT CAdwardenBand::Attach(IUnknown* site)
{
    // A browser window opens: an exit question still waiting elsewhere answers No.
    NotifyInstances(kNotifyExitQuestionNo);

    m_spUnkSite = site;
    m_hWndParent = nullptr;
    if (const auto oleWindow = winlib::QueryAs<IOleWindow>(site, IID_IOleWindow))
        oleWindow->GetWindow(&m_hWndParent);
    if (!m_hWndParent)
        return E_FAIL;

    m_hWndTopParent = FindTopLevelFrame(m_hWndParent);
    if (::IsWindow(m_hWndTopParent)) {
        const LRESULT state = ::SendMessageA(m_hWndTopParent, PopupStateMsg(), 0, 0);
        if (state != kFrameHiddenPopup && state != kFrameSubclassed)
            CSPTopSubclass2::SubclassFrame(m_hWndTopParent, false, nullptr);
    }

    m_pIE.reset();
    m_pIEDisp.reset();
    const auto provider = winlib::QueryAs<IServiceProvider>(site, IID_IServiceProvider);
    if (!provider)
        return E_NOINTERFACE;
    HRESULT hr = provider->QueryService(SID_SWebBrowserApp, IID_IWebBrowser2, m_pIE.put_void());
    if (FAILED(hr))
        return hr;
    if (!m_pIE)
        return E_NOINTERFACE;

    hr = ConnectEvents();
    if (FAILED(hr)) {
        m_pIE.reset();
        return hr;
    }
    // The browser holds the sinks now: whatever fails from here on, thrown or answered,
    // takes the band back down, so no event reaches a band the browser gave up on.
    try {
        hr = CompleteAttach();
    } catch (...) {
        Teardown();
        throw;
    }
    if (FAILED(hr))
        Teardown();
    return hr;
}

HRESULT CAdwardenBand::CompleteAttach()
{
    if (!CreateToolbar())
        return E_FAIL;
    m_pIE.As(IID_IDispatch, m_pIEDisp);

    m_trackers.ReleaseAll();
    m_trackers.Add(m_pIE.get());
    ResetPageStatus();
    return S_OK;
}

HRESULT CAdwardenBand::Detach()
{
    // A closing window whose page still exists may still show dialogs, to be judged by
    // this band: a check window keeps it until the page is gone.
    if (m_pIE && m_bClosing && !IsDisabled()) {
        const HWND browser = BrowserWindowOf(m_pIE.get());
        const auto teardown = [this] { DeferredTeardown(); };
        if (FindDescendantByClass(browser, names::kBrowserViewClass) &&
            CSPCheckWindow::CreateFor(static_cast<IDeskBand*>(this), teardown, browser))
            return S_OK;
    }
    return Teardown();
}

void CAdwardenBand::DeferredTeardown()
{
    NotifyOtherFrames();
    Teardown();
}

HRESULT CAdwardenBand::Teardown()
{
    if (m_bThreadRegistered) {
        m_bThreadRegistered = false;
        CThreadHooks::Release();
    }
    m_pIEDisp.reset();
    if (m_hWndTopParent)
        CPopupHooks::TakeFrameExtent(m_hWndTopParent); // a size nobody used any more
    m_trackers.ReleaseAll();
    DisconnectEvents();
    m_pIE.reset();
    if (m_hWndTopParent)
        ::RemovePropA(m_hWndTopParent, names::kPopupFrameProperty);
    m_toolbar.Destroy();
    m_spUnkSite.reset();
    return S_OK;
}

HRESULT CAdwardenBand::ConnectEvents()
{
    DisconnectEvents();
    IUnknown* const self = static_cast<IDeskBand*>(this);
    BrowserEventHandler* const handler = this;
    m_events2Sink = winlib::MakeComObject<CWebBrowserEvents2Sink>(self, handler);
    m_eventsSink = winlib::MakeComObject<CWebBrowserEventsSink>(self, handler);
    if (!m_events2Sink || !m_eventsSink) {
        DisconnectEvents();
        return E_OUTOFMEMORY;
    }
    HRESULT hr = m_events2Connection.Advise(m_pIE.get(), DIID_DWebBrowserEvents2, m_events2Sink.get());
    if (FAILED(hr)) {
        DisconnectEvents();
        return hr;
    }
    hr = m_eventsConnection.Advise(m_pIE.get(), DIID_DWebBrowserEvents, m_eventsSink.get());
    if (FAILED(hr)) {
        DisconnectEvents();
        return hr;
    }
    return S_OK;
}

void CAdwardenBand::DisconnectEvents() noexcept
{
    m_events2Connection.Unadvise();
    m_eventsConnection.Unadvise();
    // The browser may still hold a sink for a while; it must not reach this band then.
    if (m_events2Sink)
        m_events2Sink->Disconnect();
    if (m_eventsSink)
        m_eventsSink->Disconnect();
    m_events2Sink.reset();
    m_eventsSink.reset();
}

bool CAdwardenBand::CreateToolbar()
{
    m_toolbar.Destroy();
    RECT client{};
    ::GetClientRect(m_hWndParent, &client);
    const auto answer = [this](WPARAM argument, LPARAM code, bool& handled) {
        return AnswerToolbar(argument, code, handled);
    };
    if (!m_toolbar.Create(m_hWndParent, client, answer))
        return false;
    TraceAt(2, "%x Created Tool Bar HWND %x, Process %x Top %08x\r\n", Identity(), TraceHandle(m_toolbar.Window()),
            static_cast<unsigned>(::GetCurrentProcessId()), TraceHandle(m_hWndTopParent));
    return true;
}

// ---------------------------------------------------------------------------------------
// IOleWindow, IDockingWindow, IDeskBand, IInputObject

STDMETHODIMP CAdwardenBand::GetWindow(HWND* window)
{
    if (!window)
        return E_INVALIDARG;
    *window = m_toolbar.Window();
    return S_OK;
}

STDMETHODIMP CAdwardenBand::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}

STDMETHODIMP CAdwardenBand::ShowDW(BOOL show)
{
    if (const HWND toolbar = m_toolbar.Window())
        ::ShowWindow(toolbar, show ? SW_SHOW : SW_HIDE);
    return S_OK;
}

STDMETHODIMP CAdwardenBand::CloseDW(DWORD)
{
    ShowDW(FALSE);
    return S_OK;
}

STDMETHODIMP CAdwardenBand::ResizeBorderDW(LPCRECT, IUnknown*, BOOL)
{
    return E_NOTIMPL;
}

STDMETHODIMP CAdwardenBand::GetBandInfo(DWORD bandId, DWORD viewMode, DESKBANDINFO* info)
{
    return winlib::CatchAsHresult([&] { return FillBandInfo(bandId, viewMode, info); });
}

HRESULT CAdwardenBand::FillBandInfo(DWORD bandId, DWORD viewMode, DESKBANDINFO* info)
{
    if (!info)
        return E_INVALIDARG;
    m_dwBandId = bandId;
    m_dwViewMode = viewMode;
    const LONG width = m_toolbar.BandWidth() + 14;
    if (info->dwMask & DBIM_MINSIZE)
        info->ptMinSize = POINTL{width, 25};
    if (info->dwMask & DBIM_MAXSIZE)
        info->ptMaxSize = POINTL{::GetSystemMetrics(SM_CYSCREEN) - 50, 25};
    if (info->dwMask & DBIM_INTEGRAL)
        info->ptIntegral = POINTL{1, 1};
    if (info->dwMask & DBIM_ACTUAL)
        info->ptActual = POINTL{width, 25};
    if (info->dwMask & DBIM_TITLE)
        info->wszTitle[0] = L'\0';
    if (info->dwMask & DBIM_MODEFLAGS)
        info->dwModeFlags = 0;
    info->dwMask &= ~static_cast<DWORD>(DBIM_BKCOLOR);

    if (ReadSetting(setting::RunOnce) == 0) {
        ::PostMessageA(m_toolbar.Window(), NotifyMsg(), bandId, kNotifyFirstRun);
        WriteSetting(setting::RunOnce, 1);
    }
    return S_OK;
}

STDMETHODIMP CAdwardenBand::UIActivateIO(BOOL activate, MSG* msg)
{
    return m_toolbar.UIActivateIO(activate, msg);
}

STDMETHODIMP CAdwardenBand::HasFocusIO()
{
    const HWND toolbar = m_toolbar.Window();
    for (HWND window = ::GetFocus(); window; window = ::GetParent(window)) {
        if (toolbar && window == toolbar)
            return S_OK;
    }
    return S_FALSE;
}

STDMETHODIMP CAdwardenBand::TranslateAcceleratorIO(MSG* msg)
{
    return m_toolbar.TranslateAcceleratorIO(msg);
}

// ---------------------------------------------------------------------------------------
// Browser events

void CAdwardenBand::OnBeforeNavigate2(IDispatch* pDisp, BSTR url, const VARIANT* postData, VARIANT_BOOL* cancel)
{
    const bool disabled = IsDisabled();
    const std::string address = winlib::Bstr::BstrToAddress(url).text;
    if (StartsWithNoCase(address, "view-source:"))
        return;

    const auto browser = winlib::QueryAs<IWebBrowser2>(pDisp, IID_IWebBrowser2);
    const bool topLevel = browser && IsTopLevel(pDisp);
    if (browser) {
        if (topLevel) {
            if (!IsScriptAddress(address)) {
                m_bGeoPending = false;
                m_trackers.MoveToOldPage();
                CFrameTracker& tracker = m_trackers.Add(m_pIE.get());
                // The page shown again for its last popup starts as if it had loaded.
                if (address != m_strShowLastURL)
                    tracker.SetPageState(CFrameTracker::kPageStateLoading);
                ResetPageStatus();
            }
        } else {
            CFrameTracker* tracker = m_trackers.FindByBrowser(browser.get());
            if (tracker)
                m_trackers.RemoveNested(*tracker);
            else
                tracker = &m_trackers.Add(browser.get());
            tracker->SetPageState(CFrameTracker::kPageStateLoading);
            tracker->SetFastClick(false);
        }
    }

    if (!disabled) {
        if (url) {
            m_strURL = address;
            m_strURL2 = address;
            if (topLevel && !IsScriptAddress(address) && !IsAboutBlank(address))
                m_strTopURL = address;
        }
        if (ReadSetting(setting::Logging) >= 2) {
            TraceAt(2, "%x OnBeforeNavigate2 %s\r\n", Identity(), address.c_str());
            const std::string post = TraceablePostData(postData);
            if (!post.empty())
                TraceAt(2, "%x Post data: %s\r\n", Identity(), post.c_str());
        }
    } else {
        ForgetClickTarget();
    }

    if (topLevel && !m_bFirstNavigationSeen) {
        m_bFirstNavigationSeen = true;
        CheckHeldPopupFrame(address);
    }
    if (!IsScriptAddress(m_strURL) && !IsAboutBlank(m_strURL)) {
        if (IsHiddenPopupFrame()) {
            HandleHiddenPopupNavigation(cancel);
        } else if (m_hWndTopParent) {
            HWND owner = ::GetWindow(m_hWndTopParent, GW_OWNER);
            if (!owner)
                owner = ::GetParent(m_hWndTopParent);
            if (owner && HasWindowClass(owner, names::kQueryDialogClass))
                ::SendMessageA(owner, NotifyMsg(), reinterpret_cast<WPARAM>(m_strURL.c_str()), kNotifyDialogNavigates);
        }
    }

    if (browser) {
        if (topLevel) {
            m_nNavigations = 1;
            if (!IsScriptAddress(address))
                ResetPageStatus();
            m_nEventType = 0;
        } else {
            const HWND inputTop = GetLastInputTarget().topLevel;
            if (::IsWindow(inputTop) && inputTop == m_hWndTopParent)
                m_nNavigations = 0;
            if (m_nNavigations == 0)
                ResetPageStatus();
            ++m_nNavigations;
        }
    }
    if (StartsWithNoCase(address, "javascript:") || StartsWithNoCase(address, "vbscript:"))
        m_bScriptNavigation = true;
}

// A frame caught for a held popup goes first where that popup was to go; if it does not,
// it was caught in the place of a popup that never came, and its query window lets it go.
void CAdwardenBand::CheckHeldPopupFrame(const std::string& address)
{
    if (const HWND queryWindow = FindDescendantByClass(m_hWndTopParent, names::kQueryWindowClass))
        SendCopiedText(queryWindow, m_toolbar.Window(), kQueryFirstNavigation, address);
}

// This window is a held popup: its first address becomes a blank page; a later one that
// the user clicked opens in a window of its own, unjudged.
void CAdwardenBand::HandleHiddenPopupNavigation(VARIANT_BOOL* cancel)
{
    if (ReadSetting(setting::AllowPopupNavigation) != 0) {
        // The query window records where the popup goes.
        if (const HWND queryWindow = FindDescendantByClass(m_hWndTopParent, names::kQueryWindowClass))
            SendCopiedText(queryWindow, m_toolbar.Window(), kQueryPopupNavigates, m_strURL);
        return;
    }
    if (!m_bRedirectedToBlank) {
        if (m_pIE && SUCCEEDED(Navigate2(m_pIE.get(), kAboutBlank, 0))) {
            m_bRedirectedToBlank = true;
            if (cancel)
                *cancel = VARIANT_TRUE;
        }
        return;
    }
    const LastInputTarget input = GetLastInputTarget();
    if (m_pIE && ::IsWindow(input.window) && ::IsWindow(input.topLevel) &&
        HasWindowClass(input.window, names::kBrowserViewClass)) {
        // Stays set for the rest of this hidden window's life.
        m_bOwnNavigation = true;
        Navigate2(m_pIE.get(), m_strURL, navOpenInNewWindow);
    }
}

void CAdwardenBand::OnNewWindow2()
{
    if (IsDisabled() || m_bOwnNavigation)
        return;
    DetermineEventType();
    const ClickAnalysis click = FindClickedFrame();
    if (!click.frame && m_nEventType != kEventMenuExtUnknown)
        SetRememberedClickFrame(nullptr);
    else
        RememberClickFrame();
}

void CAdwardenBand::OnNewWindow(const winlib::NarrowAddress& url, VARIANT_BOOL* processed)
{
    if (!IsDisabled())
        DecideNewWindow(url, processed);
}

void CAdwardenBand::OnPageEvent(CFrameTracker& tracker, int code, const std::string&)
{
    if (tracker.IsBrowser(m_pIE.get())) {
        if (code == kEventLoad) {
            ForgetClickTarget();
            tracker.SetEventMark(-1);
        } else if (code == kEventUnload) {
            ForgetClickTarget();
            ResetPageStatus();
            m_trackers.RemoveNested(tracker);
            tracker.ClearSeenAddresses();
            tracker.SetFastClick(false);
            tracker.SetSecondState(0);
            if (tracker.PageState() != CFrameTracker::kPageStateNone)
                tracker.SetPageState(CFrameTracker::kPageStateLoading);
        }
        const bool windowEvent = code == kEventLoad || code == kEventBeforeUnload || code == kEventUnload;
        if (windowEvent && !m_bScriptNavigation)
            m_nTopPageEvent = code;
    }
    // A press in the page may be the start of a click that opens a window.
    if (code == kEventMouseDown)
        RememberClickFrame();
}

void CAdwardenBand::OnNavigateComplete2(IDispatch*, BSTR url)
{
    if (IsDisabled())
        return;
    ResizeToPendingExtent();
    if (url && m_hWndTopParent)
        TraceAt(2, "%x OnNavigateComplete2 %s, m_hWndTopParent %08x\r\n", Identity(),
                winlib::Bstr::BstrToString(url).c_str(), TraceHandle(m_hWndTopParent));
    if (!IsScriptAddress(m_strURL))
        ForgetClickTarget();
    m_strURL.clear();
}

// A window the add-on opened to show a popup again gets the popup's page size.
void CAdwardenBand::ResizeToPendingExtent()
{
    if (!m_hWndTopParent)
        return;
    const std::optional<SIZE> size = CPopupHooks::TakeFrameExtent(m_hWndTopParent);
    if (!size)
        return;
    const HWND view = FindDescendantByClass(m_hWndTopParent, names::kBrowserViewClass);
    RECT client{};
    RECT frame{};
    if (!view || !::GetClientRect(view, &client) || !::GetWindowRect(m_hWndTopParent, &frame))
        return;
    const int width = (frame.right - frame.left) + (size->cx - (client.right - client.left)) +
                      ::GetSystemMetrics(SM_CXVSCROLL);
    const int height = (frame.bottom - frame.top) + (size->cy - (client.bottom - client.top)) +
                       ::GetSystemMetrics(SM_CYHSCROLL);
    ::MoveWindow(m_hWndTopParent, frame.left, frame.top, width, height, TRUE);
}

void CAdwardenBand::OnDocumentComplete(IDispatch* pDisp, BSTR url)
{
    if (IsDisabled())
        return;
    const std::string address = winlib::Bstr::BstrToAddress(url).text;
    if (url)
        TraceAt(2, "%x OnDocumentComplete %s\r\n", Identity(), address.c_str());

    if (const auto browser = winlib::QueryAs<IWebBrowser2>(pDisp, IID_IWebBrowser2)) {
        if (!IsAboutBlank(address)) {
            CFrameTracker& tracker = m_trackers.FindOrAdd(browser.get());
            tracker.AttachToDocument(address);
            if (tracker.PageState() == CFrameTracker::kPageStateLoading)
                tracker.SetPageState(CFrameTracker::kPageStateComplete);
        }
    }
    if (m_bRedirectedToBlank) {
        if (const HWND queryWindow = FindDescendantByClass(m_hWndTopParent, names::kQueryWindowClass))
            ::PostMessageA(queryWindow, PopupStateMsg(), kQueryBlankLoaded, 0);
    }
    if (IsTopLevel(pDisp)) {
        m_nTopPageEvent = 0;
        m_nNavigations = 0;
    } else {
        --m_nNavigations;
    }

    if (!IsScriptAddress(address) && !IsAboutBlank(address) && !m_strShowLastURL.empty()) {
        const bool replayedPage = m_strTopURL == m_strShowLastURL;
        if (replayedPage && !IsTopLevel(pDisp)) {
            // A frame of the page completed; the page itself is still to come.
        } else {
            // The replay ends here, so that coming back to the page later stays there.
            if (replayedPage && m_nShowLastCategory == kCategoryExit && m_pIE) {
                // Leaving the page brings its exit popup back.
                Navigate2(m_pIE.get(), kAboutBlank, 0);
            }
            m_strShowLastURL.clear();
        }
    }
    if (!address.empty() && !IsAboutBlank(address))
        ForgetClickTarget();
}

void CAdwardenBand::OnDownloadBegin()
{
    if (IsDisabled())
        return;
    if (!IsScriptAddress(m_strURL) && !IsAboutBlank(m_strURL))
        ForgetClickTarget();
    m_strURL.clear();
}

void CAdwardenBand::OnDownloadComplete()
{
    if (IsDisabled())
        return;
    m_bScriptNavigation = false;
    // The documents have arrived: their trackers go on them, each for its own document's
    // address, so that a frame's address never becomes that of the last navigation.
    if (!IsScriptAddress(m_strURL2)) {
        for (const auto& tracker : m_trackers.Current())
            tracker->AttachToDocument();
    }
    if (!m_bRedirectedToBlank)
        return;
    // A later window.open with the same target name must not reuse the hidden popup.
    const CFrameTracker* const top = m_trackers.FindByBrowser(m_pIE.get());
    const winlib::ComPtr<IHTMLDocument2> document = top ? top->Document() : nullptr;
    winlib::ComPtr<IHTMLWindow2> window;
    if (document && SUCCEEDED(document->get_parentWindow(window.put())) && window) {
        winlib::Bstr empty("");
        window->put_name(empty.get());
    }
}

void CAdwardenBand::OnQuit()
{
    if (IsDisabled())
        return;
    NotifyOtherFrames();
    TraceAt(2, "%x Closing\r\n", Identity());
    m_bClosing = true;
}

// Held popups that this window opened close with it.
void CAdwardenBand::NotifyOtherFrames()
{
    std::vector<HWND> frames;
    winlib::ForEachTopLevelWindow([&](HWND window) {
        if (HasWindowClass(window, names::kBrowserFrameClass) || HasWindowClass(window, names::kShellFrameClass))
            frames.push_back(window);
        return true;
    });
    for (const HWND frame : frames) {
        if (frame == m_hWndTopParent)
            continue;
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutA(frame, PopupStateMsg(), kFrameOriginQuits, reinterpret_cast<LPARAM>(m_hWndTopParent),
                              SMTO_ABORTIFHUNG, kFrameNotifyTimeout, &ignored);
    }
    PumpAndSleep(20);
    PumpAndSleep(20);
}

void CAdwardenBand::OnWindowClosing()
{
    if (!IsDisabled())
        m_bClosing = true;
}

void CAdwardenBand::OnFullScreen(bool fullScreen)
{
    if (IsDisabled() || IsOverrideKeyDown() || !fullScreen || IsHiddenPopupFrame())
        return;
    // 1: never let a page take the whole screen; 0: leave it alone; 2: ask.
    const DWORD askFS = ReadSetting(setting::AskFS);
    const bool refuse = askFS == 1 || (askFS == 2 && AskFullScreen());
    if (refuse && m_pIE)
        m_pIE->put_FullScreen(VARIANT_FALSE);
}

// ---------------------------------------------------------------------------------------
// Operations

bool CAdwardenBand::IsDisabled() const
{
    return ReadSetting(setting::Disabled);
}

bool CAdwardenBand::IsOverrideKeyDown() const
{
    return ::IsOverrideKeyDown();
}

void CAdwardenBand::OpenInNewWindow(const std::string& url, const SIZE* extent, bool sameWindow)
{
    if (!m_pIE)
        return;
    if (extent && extent->cx && extent->cy && !CPopupHooks::IsExtentPending())
        CPopupHooks::InstallExtentHook(*extent);
    winlib::Bstr address(url);
    winlib::Variant flags = winlib::Variant::FromLong(sameWindow ? 0 : navOpenInNewWindow);
    winlib::Variant empty;
    if (sameWindow) {
        m_pIE->Navigate(address.get(), flags.get(), empty.get(), empty.get(), empty.get());
        return;
    }
    m_bOwnNavigation = true;
    m_pIE->Navigate(address.get(), flags.get(), empty.get(), empty.get(), empty.get());
    m_bOwnNavigation = false;
}

void CAdwardenBand::ShowLastPopup(const std::string& originUrl, DWORD category)
{
    const std::string text =
        LoadResourceString(category == kCategoryExit ? IDS_SHOW_LAST_EXIT_POPUP : IDS_SHOW_LAST_POPUP);
    const std::string caption = LoadResourceString(IDS_PROJNAME);
    if (::MessageBoxA(m_hWndTopParent, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_strShowLastURL = originUrl;
    m_nShowLastCategory = category;
    if (m_pIE)
        Navigate2(m_pIE.get(), originUrl, 0);
}

void CAdwardenBand::MarkTurnedOff(DWORD mask)
{
    m_dwTurnedOffMask |= mask;
}

void CAdwardenBand::MarkFound(DWORD mask)
{
    m_dwFoundMask |= mask;
}

void CAdwardenBand::ResetPageStatus()
{
    m_dwTurnedOffMask = 0;
    m_dwFoundMask = 0;
}

int CAdwardenBand::PageStatus() const
{
    if (m_dwTurnedOffMask)
        return 2;
    return m_dwFoundMask ? 1 : 0;
}

bool CAdwardenBand::IsExemptZone(const std::string& address, bool honourSettings)
{
    if (IsDisabled())
        return true;
    if (!m_spSecurityManager)
        return false;
    const winlib::Bstr wide(address);
    DWORD zone = 0;
    if (!wide || FAILED(m_spSecurityManager->MapUrlToZone(wide.get(), &zone, 0)))
        return false;
    switch (zone) {
    case URLZONE_LOCAL_MACHINE:
        return !honourSettings || ReadSetting(setting::AllowLocal);
    case URLZONE_INTRANET:
        return !honourSettings || ReadSetting(setting::AllowIntranet);
    case URLZONE_TRUSTED:
        return !honourSettings || ReadSetting(setting::AllowTrusted);
    default:
        return false;
    }
}

void CAdwardenBand::ForgetClickTarget()
{
    ClearLastInputTarget();
    SetRememberedClickFrame(nullptr);
}

bool CAdwardenBand::IsTopLevel(IDispatch* pDisp) const
{
    return IsSameObject(pDisp, m_pIEDisp.get());
}

bool CAdwardenBand::IsScriptAddress(const std::string& address) const
{
    return ::IsScriptAddress(address, [this] { return LocationAddress().text; });
}

winlib::NarrowAddress CAdwardenBand::LocationAddress() const
{
    winlib::Bstr url;
    if (m_pIE)
        m_pIE->get_LocationURL(url.put());
    return url.ToAddress();
}

// What the other windows of this browser window ask the band through its toolbar.
LRESULT CAdwardenBand::AnswerToolbar(WPARAM argument, LPARAM code, bool& handled)
{
    switch (code) {
    case kNotifyGetPageAddress:
        return SendPageAddress(reinterpret_cast<HWND>(argument)) ? 1 : 0;
    case kNotifySystemMenuOpens:
        return AnswerSystemMenu(reinterpret_cast<HMENU>(argument));
    case kNotifyMakeNormal:
        MakeWindowNormal();
        return 1;
    case kNotifyResizeAllowed:
        return ResizeAllowed() ? 1 : 0;
    default:
        handled = false;
        return 0;
    }
}

// The address the browser shows goes to the query window that asks for it, as a copy;
// false when there is none or the asker is not a query window.
bool CAdwardenBand::SendPageAddress(HWND asker) const
{
    if (!HasWindowClass(asker, names::kQueryWindowClass))
        return false;
    const std::string address = LocationAddress().text;
    return !address.empty() && SendCopiedText(asker, m_toolbar.Window(), kNotifyGetPageAddress, address);
}

// The frame's system menu opens: "Make this a normal window" is of use only when the
// window lacks a bar it normally has or cannot be sized.
LRESULT CAdwardenBand::AnswerSystemMenu(HMENU menu) const
{
    VARIANT_BOOL menuBar = VARIANT_FALSE;
    VARIANT_BOOL addressBar = VARIANT_FALSE;
    int toolBar = 0;
    bool barsShown = false;
    if (m_pIE && SUCCEEDED(m_pIE->get_MenuBar(&menuBar)) && SUCCEEDED(m_pIE->get_ToolBar(&toolBar)) &&
        SUCCEEDED(m_pIE->get_AddressBar(&addressBar)))
        barsShown = menuBar != VARIANT_FALSE && toolBar != 0 && addressBar != VARIANT_FALSE;
    const HWND frame = FindTopLevelFrame(m_toolbar.Window());
    const UINT sizeState = ::GetMenuState(menu, SC_SIZE, MF_BYCOMMAND);
    const bool sizable = sizeState != static_cast<UINT>(-1) && !(sizeState & (MF_GRAYED | MF_DISABLED));
    const bool normal = barsShown && (::IsZoomed(frame) || sizable);
    ::EnableMenuItem(menu, kSysCommandMakeNormalWindow, MF_BYCOMMAND | (normal ? MF_GRAYED : MF_ENABLED));
    ::EnableMenuItem(menu, kSysCommandForceOntoScreen, MF_BYCOMMAND | MF_ENABLED);
    return 1;
}

void CAdwardenBand::MakeWindowNormal()
{
    if (!m_pIE)
        return;
    m_pIE->put_MenuBar(VARIANT_TRUE);
    m_pIE->put_ToolBar(1);
    m_pIE->put_StatusBar(VARIANT_TRUE);
    m_pIE->put_Visible(VARIANT_TRUE);
    m_pIE->put_Resizable(VARIANT_TRUE);
    m_pIE->put_AddressBar(VARIANT_TRUE);
}

bool CAdwardenBand::ResizeAllowed()
{
    if (ReadSetting(setting::ResizeEnabled) == 1) {
        MarkFound(kResizeStatusBit);
        return true;
    }
    if (::IsWindowVisible(m_hWndTopParent) && !m_bClosing) {
        MarkTurnedOff(kResizeStatusBit);
        return false; // the frame subclass keeps the window's size
    }
    return true;
}

bool CAdwardenBand::IsHiddenPopupFrame() const
{
    return m_hWndTopParent && ::SendMessageA(m_hWndTopParent, PopupStateMsg(), 0, 0) == kFrameHiddenPopup;
}

InputFacts CAdwardenBand::GatherInputFacts() const
{
    const LastInputTarget target = GetLastInputTarget();
    InputFacts facts;
    facts.rememberedClickFrame = RememberedClickFrame();
    facts.rememberedClickFrameExists = ::IsWindow(facts.rememberedClickFrame) != FALSE;
    facts.targetTopLevel = target.topLevel;
    facts.targetExists = target.window && ::IsWindow(target.window);
    facts.targetTopLevelExists = target.topLevel && ::IsWindow(target.topLevel);
    if (facts.targetTopLevelExists)
        facts.targetTopLevelClass = ClassNameOf(target.topLevel, 256);
    facts.targetClass = target.className;
    const HWND capture = ::GetCapture();
    facts.captureElsewhere = capture && !HasWindowClass(capture, names::kFlashPlayerClass);
    return facts;
}

// ---------------------------------------------------------------------------------------
// The new-window decision

void CAdwardenBand::DetermineEventType()
{
    m_nEventType = ::DetermineEventType(m_pIE.get(), m_bOldBrowser, m_trackers);
}

ClickAnalysis CAdwardenBand::FindClickedFrame()
{
    const ClickAnalysis click = ::FindClickedFrame(m_trackers, m_pIE.get(), m_nEventType, m_bNewWindowLink);
    m_nEventType = click.eventType;
    m_bNewWindowLink = click.newWindowLink;
    if (click.forgetClickTarget)
        ForgetClickTarget();
    return click;
}

void CAdwardenBand::RememberClickFrame()
{
    if (m_nEventType == kEventUnload || m_nEventType == kEventLoad) {
        SetRememberedClickFrame(nullptr);
        return;
    }
    if (IsWithinWindowOfClass(::GetFocus(), names::kBrowserViewClass))
        SetRememberedClickFrame(FindTopLevelFrame(BrowserWindowOf(m_pIE.get())));
}

bool CAdwardenBand::IsErrorPageRequest(const std::string& origin, const std::string& destination) const
{
    return IsAboutBlank(origin) && FindDescendantByClass(m_hWndTopParent, names::kBrowserViewClass) &&
           IsErrorPageAddress(destination);
}

void CAdwardenBand::DecideNewWindow(const winlib::NarrowAddress& url, VARIANT_BOOL* processed)
{
    if (IsDisabled() || m_bOwnNavigation)
        return;

    PopupFacts facts;
    facts.overrideKeyDown = IsOverrideKeyDown();
    const winlib::NarrowAddress present = LocationAddress();
    const SourceFrame source = ::FindSourceFrame(m_trackers);
    m_nEventType = source.eventType;
    if (m_nEventType == kEventMouseOver)
        ForgetClickTarget();
    else if (m_nEventType == kEventMouseDown)
        RememberClickFrame();

    const winlib::ComPtr<IHTMLDocument2> sourceDocument = source.tracker ? source.tracker->Document() : nullptr;
    const winlib::NarrowAddress origin = source.tracker ? DocumentUrl(sourceDocument.get()) : present;
    SetJudgedAddresses(facts, origin.text, origin.exact, url.text, url.exact);
    facts.allowSecure = ReadSetting(setting::AllowSecure);
    facts.closing = m_bClosing;
    facts.eventType = m_nEventType;
    facts.query = ReadSetting(setting::Query);
    facts.strictBlocking = ReadSetting(setting::StrictBlocking);

    // Another sink may have taken the request already: then no frame is coming, and a
    // hook or hand-off left waiting would catch some later, unrelated window.
    const bool frameFollows = !processed || *processed == VARIANT_FALSE;

    DecisionQuestions questions(*this);
    CDecisionLists lists;
    const PopupDecision decision = DecidePopup(facts, questions, lists);
    switch (decision.verdict) {
    case PopupVerdict::LetThrough:
        LetThrough(decision.category, facts.originC, facts.destC, frameFollows);
        break;
    case PopupVerdict::Ask:
        Ask(decision.category, facts.originC, facts.destC, frameFollows);
        break;
    case PopupVerdict::Suppress: {
        const std::string state = DocumentReadyState(sourceDocument.get());
        const bool sourceStillLoading = EqualsNoCase(state, "uninitialized") || EqualsNoCase(state, "loading");
        Suppress(decision.category, facts.originC, facts.destC, sourceStillLoading, frameFollows, processed);
        break;
    }
    }
}

void CAdwardenBand::Suppress(DWORD category, const std::string& originC, const std::string& destC,
                             bool sourceStillLoading, bool frameFollows, VARIANT_BOOL* processed)
{
    PlayPopupSound(false);
    if (ReadSetting(setting::AllowPopupNavigation) == 2) {
        // The browser creates no window at all; nothing is logged or counted for it.
        if (processed)
            *processed = VARIANT_TRUE;
    } else if (frameFollows && !CPopupHooks::IsHeldPopupHookPending()) {
        HandOff(category, false, originC, destC);
    }
    MarkTurnedOff(kPopupStatusBit);
    if (sourceStillLoading)
        ResetPageStatus();
    TraceDecision("Suppressed", category, originC, destC);
}

void CAdwardenBand::Ask(DWORD category, const std::string& originC, const std::string& destC, bool frameFollows)
{
    MarkFound(kPopupStatusBit);
    if (frameFollows && !CPopupHooks::IsHeldPopupHookPending())
        HandOff(category, true, originC, destC);
}

void CAdwardenBand::LetThrough(DWORD category, const std::string& originC, const std::string& destC,
                               bool frameFollows)
{
    PlayPopupSound(true);
    MarkFound(kPopupStatusBit);
    TraceDecision("Allowed", category, originC, destC);
    ForgetClickTarget();
    if (frameFollows && !CPopupHooks::IsLetThroughHookPending())
        CPopupHooks::InstallLetThroughHook();
}

// The popup's description waits in DefData for its frame; only when it could be stored is
// the frame worth catching.
void CAdwardenBand::HandOff(DWORD category, bool ask, const std::string& originC, const std::string& destC)
{
    PopupHandoff record;
    record.originWindow = m_toolbar.Window();
    record.category = category;
    record.ask = ask;
    record.originAddress = originC;
    record.destinationAddress = destC;
    if (StorePendingHandoff(record))
        CPopupHooks::InstallHeldPopupHook();
}

void CAdwardenBand::TraceDecision(const char* verdict, DWORD category, const std::string& originC,
                                  const std::string& destC) const
{
    TraceVerdict(Identity(), "NW", verdict, category, originC, destC);
}
