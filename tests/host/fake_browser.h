// A browser object and a band site for the band's tests: just what the band calls, each
// call written down; events are fired at the band's sinks with the browser's argument
// layouts, and what the sinks answer in Cancel and Processed comes back. Any other method
// of the browser that the band calls fails the running test: a call nobody expected.
#pragma once

#include "connection_point.h"
#include "notimpl.h"

#include "winlib/com_object.h"

#include <string>
#include <vector>

class CFakeBrowser : public winlib::ComObject<CFakeBrowser, browser::NotImpl<IWebBrowser2>, IConnectionPointContainer> {
public:
    explicit CFakeBrowser(HWND frame);
    ~CFakeBrowser() override;

    static const winlib::InterfaceTable& InterfaceMap();

    std::wstring location = L"http://ads.example/";
    // "Navigate URL flags", "Navigate2 URL flags", "FullScreen 0|1".
    std::vector<std::string> calls;
    // The Processed answer of each NewWindow fired by Navigate with navOpenInNewWindow.
    std::vector<bool> ownNewWindowProcessed;

    bool HasSinks() const;
    // A page's request for a new window: NewWindow2, then NewWindow; true when a sink
    // refused it (Cancel or Processed). processedBefore: another sink had already set
    // Processed when NewWindow reaches the band.
    bool RequestNewWindow(const std::string& url, bool processedBefore = false);
    bool RequestNewWindow(const std::wstring& url, bool processedBefore = false);
    // BeforeNavigate2 of the top-level browser; the sinks' Cancel.
    bool BeforeNavigate2(const std::string& url);
    void FireFullScreen(bool on);
    // DocumentComplete of this browser's page, or of a frame's when frame is given.
    void DocumentComplete(const std::string& url, IWebBrowser2* frame = nullptr);

    // IConnectionPointContainer
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** enumerator) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;
    // IDispatch
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    // IWebBrowser2, the part the band uses
    STDMETHODIMP Navigate(BSTR url, VARIANT* flags, VARIANT* targetFrame, VARIANT* postData, VARIANT* headers) override;
    STDMETHODIMP Navigate2(VARIANT* url, VARIANT* flags, VARIANT* targetFrame, VARIANT* postData,
                           VARIANT* headers) override;
    STDMETHODIMP get_LocationURL(BSTR* url) override;
    STDMETHODIMP get_Document(IDispatch** document) override;
    STDMETHODIMP get_Container(IDispatch** container) override;
    STDMETHODIMP get_HWND(SHANDLE_PTR* hwnd) override;
    STDMETHODIMP put_FullScreen(VARIANT_BOOL value) override;

private:
    HWND m_frame;
    winlib::ComPtr<browser::CConnectionPoint> m_events2;
    winlib::ComPtr<browser::CConnectionPoint> m_events;
};

// The site the browser gives a band: its window (the rebar) and the browser service.
class CFakeSite : public winlib::ComObject<CFakeSite, IOleWindow, IServiceProvider> {
public:
    CFakeSite(HWND rebar, IWebBrowser2* browser) : m_rebar(rebar), m_browser(browser) {}

    static const winlib::InterfaceTable& InterfaceMap();

    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP QueryService(REFGUID service, REFIID iid, void** ppv) override;

private:
    HWND m_rebar;
    winlib::ComPtr<IWebBrowser2> m_browser;
};
