// The band object: the one COM object the browser creates, once per browser window, as a
// toolbar band. It hosts the toolbar window, listens to both event interfaces of its
// browser, keeps the per-window state of the pages and judges every new-window request.
// All of it runs on the browser window's user-interface thread.
#pragma once

#include "host/browser_event_handler.h"
#include "host/toolbar.h"
#include "popup/decision/popup_decision.h"
#include "popup/page/frame_trackers.h"
#include "popup/page/page_analysis.h"
#include "winlib/bstr.h"
#include "winlib/com_object.h"
#include "winlib/com_ptr.h"
#include "winlib/connection_point_advise.h"

#include <windows.h>
#include <exdisp.h>
#include <mshtml.h>
#include <shlobj.h>
#include <urlmon.h>

#include <string>

class CWebBrowserEvents2Sink;
class CWebBrowserEventsSink;

class CAdwardenBand : public winlib::ComObject<CAdwardenBand, IObjectWithSite, IInputObject, IDeskBand>,
                      private BrowserEventHandler,
                      private PageEventListener {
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

    // ---- Browser events, from the two sinks. ----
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

    // ---- Operations for the other parts of the same browser window. ----
    bool IsDisabled() const;
    bool IsOverrideKeyDown() const;
    // Opens the address in a new window (or this one), unjudged; width and height, when both
    // given, size the new window's page area.
    void OpenInNewWindow(const std::string& url, const SIZE* extent, bool sameWindow);
    // Brings a suppressed dialog or download back by going back to the page that produced it.
    void ShowLastPopup(const std::string& originUrl, DWORD category);
    // The page status: kinds of annoyance found and left alone, and kinds turned off.
    void MarkTurnedOff(DWORD mask);
    void MarkFound(DWORD mask);
    void ResetPageStatus();
    int PageStatus() const;
    // The origin page lies in a security zone whose popups are exempt.
    bool IsExemptZone(const std::string& address, bool honourSettings);
    // Empties the record of the last user input and the remembered click frame.
    void ForgetClickTarget();
    // The detach of a closing window, put off by its check window until its page is gone.
    void DeferredTeardown();

    HWND TopParent() const noexcept { return m_hWndTopParent; }
    IWebBrowser2* Browser() const noexcept { return m_pIE.get(); }

private:
    class DecisionQuestions;

    HRESULT Attach(IUnknown* site);
    // The steps of Attach once the events are connected.
    HRESULT CompleteAttach();
    HRESULT Detach();
    HRESULT Teardown();
    HRESULT ConnectEvents();
    void DisconnectEvents() noexcept;
    bool CreateToolbar();
    HRESULT FillBandInfo(DWORD bandId, DWORD viewMode, DESKBANDINFO* info);
    bool IsTopLevel(IDispatch* pDisp) const;
    bool IsScriptAddress(const std::string& address) const;
    winlib::NarrowAddress LocationAddress() const;
    bool IsHiddenPopupFrame() const;
    LRESULT AnswerToolbar(WPARAM argument, LPARAM code, bool& handled);
    bool SendPageAddress(HWND asker) const;
    LRESULT AnswerSystemMenu(HMENU menu) const;
    void MakeWindowNormal();
    // Whether a page may resize its window now (the frame subclass asks); marks the page
    // status either way.
    bool ResizeAllowed();
    InputFacts GatherInputFacts() const;
    void NotifyOtherFrames();
    void ResizeToPendingExtent();
    void HandleHiddenPopupNavigation(VARIANT_BOOL* cancel);
    void CheckHeldPopupFrame(const std::string& address);

    // The new-window decision and its steps.
    void DetermineEventType();
    ClickAnalysis FindClickedFrame();
    void RememberClickFrame();
    void DecideNewWindow(const winlib::NarrowAddress& url, VARIANT_BOOL* processed);
    bool IsErrorPageRequest(const std::string& origin, const std::string& destination) const;
    // frameFollows: the browser will create the popup's frame (no sink took the request).
    void Suppress(DWORD category, const std::string& originC, const std::string& destC, bool sourceStillLoading,
                  bool frameFollows, VARIANT_BOOL* processed);
    void Ask(DWORD category, const std::string& originC, const std::string& destC, bool frameFollows);
    void LetThrough(DWORD category, const std::string& originC, const std::string& destC, bool frameFollows);
    void HandOff(DWORD category, bool ask, const std::string& originC, const std::string& destC);
    void TraceDecision(const char* verdict, DWORD category, const std::string& originC,
                       const std::string& destC) const;
    unsigned Identity() const noexcept;

    winlib::ComPtr<IUnknown> m_spUnkSite;
    HWND m_hWndParent = nullptr;
    HWND m_hWndTopParent = nullptr;
    CAdwardenToolBar m_toolbar;
    winlib::ComPtr<IWebBrowser2> m_pIE;
    winlib::ComPtr<IDispatch> m_pIEDisp;
    winlib::ComPtr<IInternetSecurityManager> m_spSecurityManager;
    winlib::ComPtr<CWebBrowserEvents2Sink> m_events2Sink;
    winlib::ComPtr<CWebBrowserEventsSink> m_eventsSink;
    winlib::ConnectionPointAdvise m_events2Connection;
    winlib::ConnectionPointAdvise m_eventsConnection;
    CFrameTrackers m_trackers{this}; // m_frameTrackers and m_oldPageTrackers

    int m_nEventType = 0;
    int m_nTopPageEvent = 0;
    bool m_bClosing = false;
    bool m_bOwnNavigation = false;
    bool m_bNewWindowLink = false;
    bool m_bRedirectedToBlank = false;
    bool m_bFirstNavigationSeen = false;
    bool m_bScriptNavigation = false;
    bool m_bGeoPending = false;
    LONG m_nNavigations = 0;
    std::string m_strURL;
    std::string m_strURL2;
    std::string m_strTopURL;
    std::string m_strShowLastURL;
    DWORD m_nShowLastCategory = 0;
    DWORD m_dwFoundMask = 0;
    DWORD m_dwTurnedOffMask = 0;
    bool m_bFlashEnabled = true;
    DWORD m_dwWarnings = 0;
    bool m_bOldBrowser = false;
    bool m_bThreadRegistered = false;
    bool m_bExitCleanupDone = false;
    bool m_bExitCleanupRefused = false;
    DWORD m_dwBandId = 0;
    DWORD m_dwViewMode = 0;
};
