// The band object: the one COM object the browser creates, once per browser window, as a
// toolbar band. All of it runs on the browser window's user-interface thread. Its work is
// split by role:
//   band.cpp            the COM roles, attaching to the browser window and tearing down;
//   band_events.cpp     the browser's events and the state of the pages they leave;
//   band_requests.cpp   what the toolbar and the browser frame ask of the band;
//   band_view_source    the source of every frame, opened in the user's viewer;
//   new_window_judge    the verdict on every request for a new window;
//   dialog_judge        the verdict on every dialog a page raises.
#pragma once

#include "foundation/browser_version.h"
#include "host/browser_event_handler.h"
#include "host/dialog_judge.h"
#include "host/new_window_judge.h"
#include "levels/flash_placeholders.h"
#include "levels/page_scanner.h"
#include "levels/page_status.h"
#include "host/toolbar.h"
#include "host/toolbar_owner.h"
#include "host/update_site_prompt.h"
#include "host/zone_exemption.h"
#include "popup/page/frame_trackers.h"
#include "privacy/exit_cleanup.h"
#include "winlib/bstr.h"
#include "winlib/com_object.h"
#include "winlib/com_ptr.h"
#include "winlib/connection_point_advise.h"

#include <windows.h>
#include <exdisp.h>
#include <shlobj.h>

#include <string>

class CWebBrowserEvents2Sink;
class CWebBrowserEventsSink;

class CAdwardenBand : public winlib::ComObject<CAdwardenBand, IObjectWithSite, IInputObject, IDeskBand>,
                      private BrowserEventHandler,
                      private PageEventListener,
                      private JudgedWindow,
                      private ToolbarOwner {
public:
    CAdwardenBand();
    ~CAdwardenBand() override;

    static const winlib::InterfaceTable& InterfaceMap();

    // IObjectWithSite
    STDMETHODIMP SetSite(IUnknown* site) override;
    STDMETHODIMP GetSite(REFIID iid, void** ppv) override;
    // IOleWindow
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL enterMode) override;
    // IDockingWindow
    STDMETHODIMP ShowDW(BOOL show) override;
    STDMETHODIMP CloseDW(DWORD reserved) override;
    STDMETHODIMP ResizeBorderDW(LPCRECT border, IUnknown* site, BOOL reserved) override;
    // IDeskBand
    STDMETHODIMP GetBandInfo(DWORD bandId, DWORD viewMode, DESKBANDINFO* info) override;
    // IInputObject
    STDMETHODIMP UIActivateIO(BOOL activate, MSG* msg) override;
    STDMETHODIMP HasFocusIO() override;
    STDMETHODIMP TranslateAcceleratorIO(MSG* msg) override;

    // ---- Operations for the other parts of the same browser window. ----
    bool IsDisabled() const;
    bool IsOverrideKeyDown() const;
    // Opens the address in a new window (or this one), unjudged; width and height, when both
    // given, size the new window's page area.
    void OpenInNewWindow(const std::string& url, const SIZE* extent, bool sameWindow) override;
    // Brings a suppressed dialog or download back by going back to the page that produced it.
    void ShowLastPopup(const std::string& originUrl, DWORD category) override;
    // The page status: kinds of annoyance found and left alone, and kinds turned off.
    void MarkTurnedOff(DWORD mask) { m_status.MarkTurnedOff(mask); }
    void MarkFound(DWORD mask) { m_status.MarkFound(mask); }
    void ResetPageStatus() { m_status.Reset(); }
    int PageStatus() const override { return m_status.Level(); }
    PageStatusFacts PageStatusNow() const override
    {
        return {m_status.Level(), m_status.TurnedOffMask(), m_status.FoundMask(), IsDisabled()};
    }
    // The origin page lies in a security zone whose popups are exempt.
    bool IsExemptZone(const std::string& address, bool honourSettings);
    // Empties the record of the last user input and the remembered click frame.
    void ForgetClickTarget() { CNewWindowJudge::ForgetLastClick(); }
    // The detach of a closing window, put off by its check window until its page is gone.
    void DeferredTeardown();

    HWND TopParent() const noexcept override { return m_hWndTopParent; }
    IWebBrowser2* Browser() const noexcept override { return m_pIE.get(); }

private:
    // ---- Attach and teardown (band.cpp) ----
    HRESULT Attach(IUnknown* site);
    // The steps of Attach once the events are connected.
    HRESULT CompleteAttach();
    HRESULT Detach();
    HRESULT Teardown();
    // The exit cleanup, when this band is the last of all browser processes.
    void RunExitCleanupIfLast();
    HRESULT ConnectEvents();
    void DisconnectEvents() noexcept;
    bool CreateToolbar();
    HRESULT FillBandInfo(DWORD bandId, DWORD viewMode, DESKBANDINFO* info);
    static unsigned TraceHandle(HWND window) noexcept;

    // ---- Browser events and page state (band_events.cpp) ----
    void OnBeforeNavigate2(IDispatch* pDisp, BSTR url, const VARIANT* postData, VARIANT_BOOL* cancel) override;
    void OnNewWindow2() override;
    void OnNavigateComplete2(IDispatch* pDisp, BSTR url) override;
    void OnDocumentComplete(IDispatch* pDisp, BSTR url) override;
    void OnDownloadBegin() override;
    void OnDownloadComplete() override;
    void OnQuit() override;
    void OnWindowClosing() override;
    void OnFullScreen(bool fullScreen) override;
    void OnNewWindow(const winlib::NarrowAddress& url, VARIANT_BOOL* processed) override;
    // An event of a page or frame, from its frame tracker.
    void OnPageEvent(CFrameTracker& tracker, int code, const std::string& address) override;
    bool IsTopLevel(IDispatch* pDisp) const;
    bool IsScriptAddress(const std::string& address) const;
    void NotifyOtherFrames();
    void ResizeToPendingExtent();
    void HandleHiddenPopupNavigation(VARIANT_BOOL* cancel);
    void CheckHeldPopupFrame(const std::string& address);

    // ---- In-page suppression (band_scan.cpp) ----
    void ScanPage(IWebBrowser2* browser, bool rescan);
    void ScanAllFrames(bool rescan) override;
    void RebuildTrackers(bool scan) override;
    void TrackFrames(IWebBrowser2* browser, int depth);
    void CheckPageAds() override;
    ScanFlags ScanFlagsFor(const CFrameTracker& tracker);
    void CloseAds(CFrameTracker& tracker, IHTMLDocument2* document);
    // Starts the toolbar's rescan ticks (slow: after a document completed) unless nothing
    // of the settling page would be held back on them.
    void StartRescanTimer(bool slow);
    std::string AdOrigin() const;
    void OnFlashPress(CFrameTracker& tracker);
    void OnFlashHover(const CFrameTracker& tracker);
    void WarnOfScriptClick(CFrameTracker& tracker);
    void PlayAllFlash() override;
    void StopAllAnimations() override;

    // ---- View source for all frames (band_view_source.cpp) ----
    void ViewSourceOfFrames(const ViewSourceChoices& choices) override;

    // ---- What the judge asks of its window ----
    HWND Toolbar() const noexcept override { return m_toolbar.Window(); }
    unsigned Identity() const noexcept override;
    bool IsClosing() const noexcept override { return m_bClosing; }
    bool IsOwnNavigation() const noexcept override { return m_bOwnNavigation; }
    bool IsExemptZone(const std::string& address) override { return IsExemptZone(address, true); }
    bool IsHiddenPopupFrame() const override;
    winlib::NarrowAddress LocationAddress() const override;

    // ---- Requests of the toolbar and the frame (band_requests.cpp) ----
    LRESULT AnswerToolbar(WPARAM argument, LPARAM code, bool& handled) override;
    std::string PageAddress() const override { return LocationAddress().text; }
    IInternetSecurityManager* SecurityManager() const override { return m_spSecurityManager.get(); }
    void BandInfoChanged() override;
    void RefreshPage() override;
    void RefreshFlashEnabled() override;
    void RefreshWarnings() override;
    void WarningDialogSeen(bool closed) override;
    bool SendPageAddress(HWND asker) const;
    // The publisher guard's questions: whether it may act now, the download candidates of
    // the window's pages (the number added to the request's list), its help page opened.
    bool GuardMayAct();
    size_t AddDownloadCandidates(WPARAM request);
    bool OpenHelpPage(WPARAM request);
    LRESULT AnswerSystemMenu(HMENU menu) const;
    void MakeWindowNormal();
    // Whether a page may resize its window now (the frame subclass asks); marks the page
    // status either way.
    bool ResizeAllowed();

    // The site and the browser window.
    winlib::ComPtr<IUnknown> m_spUnkSite;
    HWND m_hWndParent = nullptr;
    HWND m_hWndTopParent = nullptr;
    CAdwardenToolBar m_toolbar;
    winlib::ComPtr<IWebBrowser2> m_pIE;
    winlib::ComPtr<IDispatch> m_pIEDisp;
    winlib::ComPtr<CWebBrowserEvents2Sink> m_events2Sink;
    winlib::ComPtr<CWebBrowserEventsSink> m_eventsSink;
    winlib::ConnectionPointAdvise m_events2Connection;
    winlib::ConnectionPointAdvise m_eventsConnection;
    winlib::ComPtr<IInternetSecurityManager> m_spSecurityManager = CreateSecurityManager();
    CZoneExemption m_zones{m_spSecurityManager};
    CUpdateSitePrompt m_updateSites; // m_bAskedWindowsUpdate, m_bAskedOfficeUpdate
    CExitCleanup m_exitCleanup;
    bool m_bThreadRegistered = false;
    DWORD m_dwBandId = 0;
    DWORD m_dwViewMode = 0;

    // The pages and what they are doing.
    CFrameTrackers m_trackers{this}; // m_frameTrackers and m_oldPageTrackers
    CPageStatusMasks m_status{IsBrowser6OrLater()};
    CFlashPlaceholders m_flash{m_status};
    CPageScanner m_scanner{m_status, m_flash};
    CNewWindowJudge m_judge{*this, m_trackers, m_status};
    int m_nTopPageEvent = 0;
    bool m_bClosing = false;
    bool m_bOwnNavigation = false;
    bool m_bRedirectedToBlank = false;
    bool m_bFirstNavigationSeen = false;
    bool m_bScriptNavigation = false;
    bool m_bGeoPending = false;
    LONG m_nNavigations = 0;
    std::string m_strURL;
    std::string m_strURL2;
    std::string m_strTopURL;
    // The page shown again for its last popup, and that popup's category.
    std::string m_strShowLastURL;
    DWORD m_nShowLastCategory = 0;
    CDialogJudge m_dialogJudge{*this, m_trackers, m_status, m_judge, m_nTopPageEvent,
                               ShowLastRequest{m_strShowLastURL, m_nShowLastCategory}};

    // Kept for the levels and the exit cleanup.
    bool m_bFlashEnabled = true;
    bool m_bExitCleanupDone = false;
    bool m_bExitCleanupRefused = false;
    bool m_bRefreshing = false; // RefreshPage is under way (it may be asking)
};
