// The band's answers to its browser's events, and the state of the pages that they leave
// behind: trackers on every frame, the page status, the addresses of the last navigations,
// a held popup's first page and a popup shown again.
#include "host/band.h"

#include "foundation/address_forms.h"
#include "foundation/copy_data.h"
#include "foundation/last_input_target.h"
#include "foundation/messages.h"
#include "foundation/names.h"
#include "foundation/no_case.h"
#include "foundation/popup_state_codes.h"
#include "foundation/settings.h"
#include "foundation/trace.h"
#include "foundation/utilities.h"
#include "foundation/window_finding.h"
#include "host/browser_calls.h"
#include "foundation/click_warning.h"
#include "host/popup_hooks.h"
#include "popup/decision/popup_category.h"
#include "popup/page/com_identity.h"
#include "popup/page/page_event_type.h"
#include "popup/page/script_address.h"
#include "winlib/window_enum.h"

#include <vector>

namespace {

constexpr char kAboutBlank[] = "about:blank";
// Post data this long is not traced.
constexpr ULONG kTracePostDataLimit = 3750;
// How long a quitting window waits for another browser frame to take note; a hung browser
// must not hang this one.
constexpr UINT kFrameNotifyTimeout = 2000;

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
                m_flash.RestartNumbers();
                CFrameTracker& tracker = m_trackers.Add(m_pIE.get());
                // The page shown again for its last popup starts as if it had loaded.
                if (address != m_strShowLastURL)
                    tracker.SetPageState(CFrameTracker::kPageStateLoading);
                m_toolbar.ClearLastPopup();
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
        StartRescanTimer(false);
        if (url) {
            m_strURL = address;
            m_strURL2 = address;
            if (topLevel && !IsScriptAddress(address) && !IsAboutBlank(address))
                m_strTopURL = address;
        }
        if (topLevel && !IsScriptAddress(address))
            m_updateSites.OnTopLevelNavigation(address, m_spSecurityManager.get(), m_hWndTopParent);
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
            m_judge.ResetEventType();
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
    m_judge.OnNewWindow2();
}

void CAdwardenBand::OnNewWindow(const winlib::NarrowAddress& url, VARIANT_BOOL* processed)
{
    m_judge.Decide(url, processed);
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
    if (code == kEventLoad)
        ScanPage(tracker.Browser(), false);
    else if (code == kEventClick)
        WarnOfScriptClick(tracker);
    else if (code == kEventMouseMove)
        OnFlashHover(tracker);
    // A press in the page may be the start of a click that opens a window.
    if (code == kEventMouseDown) {
        m_judge.RememberClickFrame();
        OnFlashPress(tracker);
    }
}

void CAdwardenBand::OnNavigateComplete2(IDispatch*, BSTR url)
{
    if (IsDisabled())
        return;
    StartRescanTimer(false);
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
    StartRescanTimer(true);
    const std::string address = winlib::Bstr::BstrToAddress(url).text;
    if (url)
        TraceAt(2, "%x OnDocumentComplete %s\r\n", Identity(), address.c_str());

    if (const auto browser = winlib::QueryAs<IWebBrowser2>(pDisp, IID_IWebBrowser2)) {
        if (!IsAboutBlank(address)) {
            CFrameTracker& tracker = m_trackers.FindOrAdd(browser.get());
            tracker.AttachToDocument(address);
            ScanPage(browser.get(), false);
            if (m_bGeoPending) {
                m_bGeoPending = false;
                CheckPageAds();
            }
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
    StartRescanTimer(false);
    if (!IsScriptAddress(m_strURL) && !IsAboutBlank(m_strURL))
        ForgetClickTarget();
    m_strURL.clear();
}

void CAdwardenBand::OnDownloadComplete()
{
    if (IsDisabled())
        return;
    StartRescanTimer(false);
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
    RunExitCleanupIfLast();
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

bool CAdwardenBand::IsHiddenPopupFrame() const
{
    return m_hWndTopParent && ::SendMessageA(m_hWndTopParent, PopupStateMsg(), 0, 0) == kFrameHiddenPopup;
}
