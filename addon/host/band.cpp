// The band's COM roles, its attach to a browser window and its teardown.
#include "host/band.h"

#include "foundation/band_instances.h"
#include "foundation/messages.h"
#include "foundation/names.h"
#include "foundation/notify.h"
#include "foundation/override_keys.h"
#include "foundation/settings.h"
#include "foundation/shared_state.h"
#include "foundation/thread_hooks.h"
#include "foundation/trace.h"
#include "foundation/window_finding.h"
#include "host/browser_calls.h"
#include "host/popup_hooks.h"
#include "host/process_objects.h"
#include "host/sp_check_window.h"
#include "host/sp_top_subclass2.h"
#include "host/web_browser_events2_sink.h"
#include "host/web_browser_events_sink.h"
#include "winlib/hresult_guard.h"

CAdwardenBand::CAdwardenBand()
{
    BeginBand();
    AttachBandInstance();
    m_bFlashEnabled = ReadSetting(setting::FlashEnabled) != 0;
    m_status.SetWarnings(ReadSetting(setting::Warnings));
    CThreadHooks::Acquire();
    m_bThreadRegistered = true;
    m_status.OnChange([this](int level) { m_toolbar.SetPageStatus(level); });
    ResetPageStatus();
}

CAdwardenBand::~CAdwardenBand()
{
    if (m_bThreadRegistered)
        CThreadHooks::Release();
    TraceAt(2, "%x Destroyed Tool Bar HWND %x, Process %x\r\n", Identity(), TraceHandle(m_toolbar.Window()),
            static_cast<unsigned>(::GetCurrentProcessId()));
    m_toolbar.Destroy();
    m_trackers.ReleaseAll();
    if (DetachBandInstance())
        m_exitCleanup.RunLate();
    DisconnectEvents();
    EndBand();
}

const winlib::InterfaceTable& CAdwardenBand::InterfaceMap()
{
    using Band = CAdwardenBand;
    // IDeskBand derives from IDockingWindow, and that from IOleWindow, so one IDeskBand pointer
    // serves all three identifiers.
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

STDMETHODIMP CAdwardenBand::SetSite(IUnknown* site)
{
    // A null site means the browser is letting go of the band. Exceptions become an HRESULT here
    // because they must not cross the COM boundary.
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

// Goes from the site to its window, then to the frame, then to the browser object, and connects
// the events before it builds the toolbar. The order matters: the toolbar needs the parent window,
// and the events need the browser.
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
        // The frame itself is asked for its state. One that answers as a held popup or as already
        // subclassed is left alone, so a second band in the same frame does not subclass it again.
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
    // A service may report success and still return no pointer.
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
    // Kept as IDispatch because events name their source that way; IsTopLevel compares the two to
    // tell the page from its frames.
    m_pIE.As(IID_IDispatch, m_pIEDisp);

    // Trackers from an earlier attach go first, leaving the top browser as the one tracked; frames
    // are added as they navigate.
    m_trackers.ReleaseAll();
    m_trackers.Add(m_pIE.get());
    ResetPageStatus();
    return S_OK;
}

HRESULT CAdwardenBand::Detach()
{
    RunExitCleanupIfLast();
    // A closing window whose page still exists may still show dialogs, to be judged by
    // this band: a check window keeps it until the page is gone.
    if (m_pIE && m_bClosing && !IsDisabled()) {
        const HWND browser = BrowserWindowOf(m_pIE.get());
        const auto teardown = [this] { DeferredTeardown(); };
        const auto decide = [this](WPARAM request) { return m_dialogJudge.AnswerDecision(request); };
        if (FindDescendantByClass(browser, names::kBrowserViewClass) &&
            CSPCheckWindow::CreateFor(static_cast<IDeskBand*>(this), teardown, decide, browser))
            return S_OK;
    }
    return Teardown();
}

void CAdwardenBand::DeferredTeardown()
{
    // Other frames learn first that this window quits, so that popups held for it close with it.
    NotifyOtherFrames();
    Teardown();
}

void CAdwardenBand::RunExitCleanupIfLast()
{
    if (m_exitCleanup.HasRun() || GetSharedState().nBandInstances != 1)
        return;
    ExitSituation situation;
    situation.addonDisabled = IsDisabled();
    situation.hiddenPopup = ::IsWindow(m_hWndTopParent) && IsHiddenPopupFrame();
    situation.zones = m_spSecurityManager.get();
    if (::IsWindow(m_hWndTopParent) && ::IsWindowVisible(m_hWndTopParent))
        situation.frame = m_hWndTopParent;
    m_exitCleanup.RunAtExit(situation);
}

// Shared by a plain detach, a postponed one and a failed attach, so every step must cope with
// parts that were never set up. The frame handle itself is not cleared, as later steps still need
// it.
HRESULT CAdwardenBand::Teardown()
{
    if (m_bThreadRegistered) {
        // Cleared before the release, so neither a second teardown nor the destructor releases the
        // hooks again.
        m_bThreadRegistered = false;
        CThreadHooks::Release();
    }
    m_pIEDisp.reset();
    if (m_hWndTopParent)
        CPopupHooks::TakeFrameExtent(m_hWndTopParent); // a size nobody used any more
    m_trackers.ReleaseAll();
    // Must precede the reset of m_pIE and the end of the toolbar, because event handlers use both.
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
    // Drops earlier connections, so that attaching twice does not deliver each event twice.
    DisconnectEvents();
    // The band inherits IUnknown through several interfaces, so the cast has to pick one of them
    // to be unambiguous.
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
    // The older event set is connected as well because its NewWindow event carries the address,
    // which NewWindow2 lacks. If this fails, the first connection is undone too.
    hr = m_eventsConnection.Advise(m_pIE.get(), DIID_DWebBrowserEvents, m_eventsSink.get());
    if (FAILED(hr)) {
        DisconnectEvents();
        return hr;
    }
    return S_OK;
}

// Also runs before anything is connected and after a half-finished connect, hence the checks for
// null sinks.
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
    // A repeated attach replaces the toolbar, since the parent window may have changed.
    m_toolbar.Destroy();
    RECT client{};
    ::GetClientRect(m_hWndParent, &client);
    if (!m_toolbar.Create(m_hWndParent, client, *this))
        return false;
    TraceAt(2, "%x Created Tool Bar HWND %x, Process %x Top %08x\r\n", Identity(), TraceHandle(m_toolbar.Window()),
            static_cast<unsigned>(::GetCurrentProcessId()), TraceHandle(m_hWndTopParent));
    return true;
}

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
    // Closing only hides the toolbar; its window lives on until the teardown or the destructor.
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
    // The margin is added to what the toolbar reports: a band width of 300 gives 314 for both the
    // minimum and the actual size.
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
    // Taking this flag out of the mask tells the host to use its default background colour.
    info->dwMask &= ~static_cast<DWORD>(DBIM_BKCOLOR);

    // Posted rather than sent, so the toolbar acts after this call has returned to the browser.
    // The setting is written straight away, because the host may ask for the band's info
    // repeatedly and the message should go out once.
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
    // The focus usually sits in a control inside the toolbar, so the walk climbs from the focused
    // window until it meets the toolbar. Without a toolbar or a focused window the answer is
    // S_FALSE.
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

bool CAdwardenBand::IsDisabled() const
{
    // Read at each call instead of being kept in a member, so the event handlers follow a change
    // of the setting.
    return ReadSetting(setting::Disabled);
}

bool CAdwardenBand::IsOverrideKeyDown() const
{
    // The leading colons select the free function; without them the method would call itself.
    return ::IsOverrideKeyDown();
}

bool CAdwardenBand::IsExemptZone(const std::string& address, bool honourSettings)
{
    return m_zones.IsExempt(address, honourSettings);
}

// Window handles fit 32 bits on every Windows, as the trace lines print them.
unsigned CAdwardenBand::TraceHandle(HWND window) noexcept
{
    return static_cast<unsigned>(HandleToUlong(window));
}
