// The band's in-page suppression: each page is scanned when it completes and when it loads,
// the toolbar's rescan ticks catch what scripts add later, and the toolbar asks for all the
// frames to be scanned again when a switch is turned off.
#include "host/band.h"

#include "foundation/settings.h"
#include "foundation/url_crack.h"
#include "foundation/utilities.h"
#include "foundation/click_warning.h"
#include "host/switch_reader.h"
#include "foundation/browser_version.h"
#include "foundation/last_input_target.h"
#include "levels/animation_stopper.h"
#include "levels/element_walk.h"
#include "foundation/trace.h"
#include "levels/page_ads.h"
#include "levels/page_kinds.h"
#include "levels/page_timers.h"
#include "resources/resource.h"
#include "winlib/variant.h"

namespace {

// A page that puts its GeoCities box back this often is let be.
constexpr LONG kAdHitLimit = 70;
constexpr size_t kTraceAddressLimit = 400;
// Frames nested deeper than this are not followed when the trackers are built again.
constexpr int kFrameDepthLimit = 16;
// How far up from a clicked element its click handler is looked for.
constexpr int kClickHandlerDepth = 32;
// The toolbar's Scripts switch.
constexpr UINT kScriptsCommand = 10000;

} // namespace

void CAdwardenBand::ScanPage(IWebBrowser2* browser, bool rescan)
{
    if (!browser)
        return;
    CFrameTracker& tracker = m_trackers.FindOrAdd(browser);
    const ScanResult result = m_scanner.ScanPage(tracker, ScanFlagsFor(tracker), rescan, m_spUnkSite.get());
    if (result.adScriptSeen)
        m_bGeoPending = true;
}

// The add-on was switched off (scan false) or on again: the trackers go, and come back on
// every frame of the page shown now, each page scanned afresh.
void CAdwardenBand::RebuildTrackers(bool scan)
{
    m_bScriptNavigation = false;
    m_trackers.ReleaseAll();
    if (!scan || !m_pIE)
        return;
    ResetPageStatus();
    m_flash.RestartNumbers();
    TrackFrames(m_pIE.get(), 0);
}

void CAdwardenBand::TrackFrames(IWebBrowser2* browser, int depth)
{
    const winlib::ComPtr<IHTMLDocument2> document = m_trackers.FindOrAdd(browser).Document();
    ScanPage(browser, true);
    if (depth >= kFrameDepthLimit)
        return;
    ForEachElement(document.get(), [&](IDispatch* item) {
        // A frame element is its frame's browser object.
        if (!winlib::QueryAs<IHTMLFrameBase>(item, IID_IHTMLFrameBase))
            return;
        if (const auto frame = winlib::QueryAs<IWebBrowser2>(item, IID_IWebBrowser2))
            TrackFrames(frame.get(), depth + 1);
    });
}

void CAdwardenBand::ScanAllFrames(bool rescan)
{
    // A scan may add trackers; walk a copy of the browsers.
    std::vector<IWebBrowser2*> browsers;
    for (const auto& tracker : m_trackers.Current())
        browsers.push_back(tracker->Browser());
    for (IWebBrowser2* browser : browsers)
        ScanPage(browser, rescan);
}

// Pages of the local machine, the intranet and the trusted sites keep everything.
ScanFlags CAdwardenBand::ScanFlagsFor(const CFrameTracker& tracker)
{
    winlib::Bstr url;
    if (tracker.Browser())
        tracker.Browser()->get_LocationURL(url.put());
    const std::string address = CanonicalizeDecoded(url.ToAddress().text);
    ScanSwitches switches = ReadScanSwitches();
    switches.flashEnabled = m_bFlashEnabled;
    return MakeScanFlags(switches, IsExemptZone(address, false));
}

// The rescan ticks are wanted while a page settles and something of it is to be held back:
// a movie that may appear, a timer that may start; with both allowed, only a page still
// loading needs them (its ad boxes).
void CAdwardenBand::StartRescanTimer(bool slow)
{
    if (m_bFlashEnabled && ReadSetting(setting::TimersEnabled) != 0 && !m_trackers.AnyLoading())
        return;
    m_toolbar.StartRescanTimer(slow);
}

// The rescan tick, and a page with a FastClick script complete: new movies go behind
// placeholders and new timers end while the page settles, and the two kinds of in-page ad
// close as often as their scripts put them back.
void CAdwardenBand::CheckPageAds()
{
    if (IsDisabled())
        return;
    const bool timersOn = ReadSetting(setting::TimersEnabled) != 0;
    const bool adChecks = ReadSetting(setting::CloseGeoCities) || ReadSetting(setting::CloseFastClick);
    if (m_bFlashEnabled && timersOn && !adChecks)
        return;
    READYSTATE topState = READYSTATE_UNINITIALIZED;
    if (m_pIE && SUCCEEDED(m_pIE->get_ReadyState(&topState)) &&
        (topState == READYSTATE_INTERACTIVE || topState == READYSTATE_COMPLETE))
        m_trackers.RemoveUnreachable();
    for (const auto& tracker : m_trackers.Current()) {
        const winlib::ComPtr<IHTMLDocument2> document = tracker->Document();
        if (!document)
            continue;
        const ScanFlags flags = ScanFlagsFor(*tracker);
        if (flags.timersOff)
            KillPageTimers(document.get());
        if (flags.flashOff)
            m_scanner.HoldNewMovies(*tracker);
        if (adChecks)
            CloseAds(*tracker, document.get());
    }
}

// A page's ad boxes, while it loads and once it is complete; a page that keeps bringing
// them back is let be after a while.
void CAdwardenBand::CloseAds(CFrameTracker& tracker, IHTMLDocument2* document)
{
    const LONG state = tracker.PageState();
    if (state != CFrameTracker::kPageStateLoading && state != CFrameTracker::kPageStateComplete)
        return;
    if (tracker.IsFastClick() && HideAdBoxes(document, AdKind::FastClick)) {
        ReportClosedAd(AdKind::FastClick, AdOrigin(), m_toolbar.Window());
        tracker.SetPageState(CFrameTracker::kPageStateAdClosed);
    }
    if (!HideAdBoxes(document, AdKind::GeoCities))
        return;
    ReportClosedAd(AdKind::GeoCities, AdOrigin(), m_toolbar.Window());
    const LONG hits = tracker.SecondState() + 1;
    if (hits <= kAdHitLimit) {
        tracker.SetSecondState(hits);
        return;
    }
    tracker.SetSecondState(0);
    tracker.SetPageState(state == CFrameTracker::kPageStateLoading ? CFrameTracker::kPageStateAdClosed
                                                                   : CFrameTracker::kPageStateAdClosedComplete);
    const std::string address = tracker.Address();
    if (address.size() < kTraceAddressLimit)
        Trace("%x  (ODC) Suppressed type GEOCITIES, Origin Page %s\r\n", Identity(), address.c_str());
}

// The page the ad showed on, as the log names it.
std::string CAdwardenBand::AdOrigin() const
{
    const std::string present = LocationAddress().text;
    for (const std::string* candidate : {&present, &m_strTopURL, &m_strURL, &m_strURL2}) {
        if (!candidate->empty())
            return *candidate;
    }
    return "obfuscated origin";
}

namespace {

// The element the page's present event happened on; null outside an event.
winlib::ComPtr<IHTMLElement> EventSource(const CFrameTracker& tracker)
{
    const winlib::ComPtr<IHTMLDocument2> document = tracker.Document();
    winlib::ComPtr<IHTMLWindow2> window;
    winlib::ComPtr<IHTMLEventObj> event;
    winlib::ComPtr<IHTMLElement> source;
    if (!document || FAILED(document->get_parentWindow(window.put())) || !window ||
        FAILED(window->get_event(event.put())) || !event || FAILED(event->get_srcElement(source.put())))
        return nullptr;
    return source;
}

bool CtrlDown()
{
    return ::GetKeyState(VK_CONTROL) < 0;
}

// Whom the transparent-movie notice belongs to: the window the user last worked in.
HWND NoticeOwner()
{
    const HWND top = GetLastInputTarget().topLevel;
    return ::IsWindow(top) ? top : nullptr;
}

BOOL CALLBACK RepaintWindow(HWND window, LPARAM)
{
    ::InvalidateRect(window, nullptr, TRUE);
    return TRUE;
}

} // namespace

// A left press on a movie's placeholder shows the movie (and plays it, as Ctrl says).
void CAdwardenBand::OnFlashPress(CFrameTracker& tracker)
{
    if (IsDisabled() || ::GetKeyState(VK_LBUTTON) >= 0 || tracker.FlashRecords().empty())
        return;
    if (const winlib::ComPtr<IHTMLElement> pressed = EventSource(tracker))
        m_flash.OnPress(tracker, pressed.get(), CtrlDown(), NoticeOwner());
}

// Over a placeholder and over a held movie the pointer says what a press would do.
void CAdwardenBand::OnFlashHover(const CFrameTracker& tracker)
{
    if (IsDisabled() || tracker.FlashRecords().empty())
        return;
    const winlib::ComPtr<IHTMLElement> under = EventSource(tracker);
    const UINT cursor = under ? FlashCursorOver(tracker, under.get()) : 0;
    if (cursor)
        ::SetCursor(::LoadCursorA(ModuleInstance(), MAKEINTRESOURCEA(cursor)));
}

void CAdwardenBand::PlayAllFlash()
{
    int handled = 0;
    for (const auto& tracker : m_trackers.Current())
        handled += m_flash.PlayAll(*tracker, CtrlDown(), NoticeOwner());
    if (handled)
        m_status.ClearTurnedOff(page_kind::kFlash);
}

void CAdwardenBand::StopAllAnimations()
{
    DWORD stopped = 0;
    for (const auto& tracker : m_trackers.Current())
        stopped |= StopFrameAnimations(*tracker);
    // Timers that ran were found; now they are stopped.
    if (m_status.TakeFound(page_kind::kTimers))
        stopped |= page_kind::kTimers;
    if (stopped)
        m_status.MarkTurnedOff(stopped);
    if (!m_pIE)
        return;
    m_pIE->Stop(); // also stops animated pictures
    if (!IsBrowser6OrLater() && m_hWndTopParent) {
        // Older browsers leave the stopped frames unpainted.
        ::InvalidateRect(m_hWndTopParent, nullptr, TRUE);
        ::EnumChildWindows(m_hWndTopParent, RepaintWindow, 0);
    }
}

namespace {

// The clicked element, or one it lies in, answers clicks with a script.
bool HasClickScript(IHTMLElement* clicked)
{
    winlib::ComPtr<IHTMLElement> element(clicked);
    for (int depth = 0; element && depth < kClickHandlerDepth; ++depth) {
        winlib::Variant handler;
        if (SUCCEEDED(element->get_onclick(handler.put())) && handler.type() != VT_EMPTY && handler.type() != VT_NULL)
            return true;
        winlib::ComPtr<IHTMLElement> parent;
        if (FAILED(element->get_parentElement(parent.put())))
            break;
        element = std::move(parent);
    }
    return false;
}

} // namespace

// A click on something that needs scripts, while the level has turned scripts off: the user
// is told, and may turn scripts on.
void CAdwardenBand::WarnOfScriptClick(CFrameTracker& tracker)
{
    if (IsDisabled() || !ReadSetting(setting::WarnOnScriptClick) || ReadSwitch(Switch::Scripts) != kStateOff)
        return;
    const winlib::ComPtr<IHTMLElement> clicked = EventSource(tracker);
    if (!clicked || !HasClickScript(clicked.get()))
        return;
    CClickWarning warning(IDD_SCRIPT_CLICK_WARNING);
    const INT_PTR answer = warning.DoModal(::GetActiveWindow());
    if (answer == -1)
        return;
    if (warning.Result())
        WriteSetting(setting::WarnOnScriptClick, false);
    if (answer == IDYES && m_toolbar.Window())
        ::PostMessageA(m_toolbar.Window(), WM_COMMAND, kScriptsCommand, 0);
}
