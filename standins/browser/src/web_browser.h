// The browser object of one window or one frame: IWebBrowser2 with the
// DWebBrowserEvents2 and DWebBrowserEvents connection points. Events of frames are
// fired by the window's top-level browser object with pDisp naming the frame, as the
// real browser does.
#pragma once

#include "connection_point.h"
#include "notimpl.h"

#include "winlib/com_object.h"

#include <string>

namespace browser {

class CBrowserWindow;
class CDocument;
class CElement;
struct PageDef;

class CWebBrowser : public winlib::ComObject<CWebBrowser, NotImpl<IWebBrowser2>, IConnectionPointContainer> {
public:
    CWebBrowser(CBrowserWindow* window, CWebBrowser* parent, CElement* frameElement);
    ~CWebBrowser() override;

    static const winlib::InterfaceTable& InterfaceMap();

    // --- structure ---
    CBrowserWindow* Window() const noexcept { return m_window; }
    CWebBrowser* Parent() const noexcept { return m_parent; }
    bool IsTop() const noexcept { return m_parent == nullptr; }
    CWebBrowser* Top() noexcept;
    CElement* FrameElement() const noexcept { return m_frameElement; }
    CDocument* Document() const noexcept { return m_document.get(); }
    IDispatch* Dispatch() noexcept { return static_cast<IWebBrowser2*>(this); }
    const std::string& Url() const noexcept { return m_url; }
    const std::string& Name() const noexcept { return m_name; }
    void SetName(const std::string& name);
    HWND View() const noexcept { return m_view; }
    void SetView(HWND view) noexcept { m_view = view; }
    int WindowNumber() const noexcept;
    // "top" or "frame NAME" for the transcript.
    std::string Describe() const;
    // The frame of this browser or of a frame inside it with that name; null if none.
    CWebBrowser* FindFrame(const std::string& name);

    CConnectionPoint& Events2() noexcept { return *m_events2; }
    CConnectionPoint& Events() noexcept { return *m_events; }

    // --- navigation (the navigation object drives these) ---
    void SetLocation(const std::string& url) { m_url = url; }
    void SetReadyState(READYSTATE state) noexcept { m_readyState = state; }
    void SetBusy(bool busy) noexcept { m_busy = busy; }
    // Replaces the document; the old one is closed (timers stopped, handlers dropped).
    void SetDocument(winlib::ComPtr<CDocument> document);
    // Starts a navigation of this browser; BeforeNavigate2 fires before it returns.
    // Returns false when it was cancelled.
    bool StartNavigation(const std::string& url, long flags, const std::string& targetFrame);
    // Opens a new window for the page: NewWindow2, then NewWindow or FrameNewWindow
    // on the top-level browser, then the window unless one of them said no.
    void RequestNewWindow(const std::string& url, const std::string& name, int width, int height, long flags);

    // The window is closing: drop the sinks, the document and the frames; calls made
    // later (a band may still hold this object) fail gracefully.
    void Shutdown();

    // --- IConnectionPointContainer ---
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** enumerator) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    // --- IDispatch ---
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;

    // --- IWebBrowser ---
    STDMETHODIMP GoBack() override;
    STDMETHODIMP GoForward() override;
    STDMETHODIMP Navigate(BSTR url, VARIANT* flags, VARIANT* targetFrame, VARIANT* postData, VARIANT* headers) override;
    STDMETHODIMP Refresh() override;
    STDMETHODIMP Refresh2(VARIANT* level) override;
    STDMETHODIMP Stop() override;
    STDMETHODIMP get_Application(IDispatch** application) override;
    STDMETHODIMP get_Parent(IDispatch** parent) override;
    STDMETHODIMP get_Container(IDispatch** container) override;
    STDMETHODIMP get_Document(IDispatch** document) override;
    STDMETHODIMP get_TopLevelContainer(VARIANT_BOOL* value) override;
    STDMETHODIMP get_Type(BSTR* type) override;
    STDMETHODIMP get_Left(LONG* value) override;
    STDMETHODIMP get_Top(LONG* value) override;
    STDMETHODIMP get_Width(LONG* value) override;
    STDMETHODIMP get_Height(LONG* value) override;
    STDMETHODIMP put_Width(LONG value) override;
    STDMETHODIMP put_Height(LONG value) override;
    STDMETHODIMP get_LocationName(BSTR* name) override;
    STDMETHODIMP get_LocationURL(BSTR* url) override;
    STDMETHODIMP get_Busy(VARIANT_BOOL* busy) override;

    // --- IWebBrowserApp ---
    STDMETHODIMP Quit() override;
    STDMETHODIMP get_Name(BSTR* name) override;
    STDMETHODIMP get_HWND(SHANDLE_PTR* hwnd) override;
    STDMETHODIMP get_Visible(VARIANT_BOOL* value) override;
    STDMETHODIMP put_Visible(VARIANT_BOOL value) override;
    STDMETHODIMP get_StatusBar(VARIANT_BOOL* value) override;
    STDMETHODIMP put_StatusBar(VARIANT_BOOL value) override;
    STDMETHODIMP get_ToolBar(int* value) override;
    STDMETHODIMP put_ToolBar(int value) override;
    STDMETHODIMP get_MenuBar(VARIANT_BOOL* value) override;
    STDMETHODIMP put_MenuBar(VARIANT_BOOL value) override;
    STDMETHODIMP get_FullScreen(VARIANT_BOOL* value) override;
    STDMETHODIMP put_FullScreen(VARIANT_BOOL value) override;

    // --- IWebBrowser2 ---
    STDMETHODIMP Navigate2(VARIANT* url, VARIANT* flags, VARIANT* targetFrame, VARIANT* postData, VARIANT* headers) override;
    STDMETHODIMP get_ReadyState(READYSTATE* state) override;
    STDMETHODIMP get_AddressBar(VARIANT_BOOL* value) override;
    STDMETHODIMP put_AddressBar(VARIANT_BOOL value) override;
    STDMETHODIMP get_Resizable(VARIANT_BOOL* value) override;
    STDMETHODIMP put_Resizable(VARIANT_BOOL value) override;
    STDMETHODIMP get_TheaterMode(VARIANT_BOOL* value) override;
    STDMETHODIMP put_TheaterMode(VARIANT_BOOL value) override;
    STDMETHODIMP get_Silent(VARIANT_BOOL* value) override;
    STDMETHODIMP put_Silent(VARIANT_BOOL value) override;

    // Full screen on the page's own request (the `fullscreen` action).
    void EnterFullScreenForPage();

private:
    HRESULT NavigateCommon(const std::string& url, long flags, const std::string& targetFrame, const char* method);
    HRESULT BarProperty(const char* name, bool& field, VARIANT_BOOL value, DISPID event);
    void ApplyFullScreen(bool on, const char* caller);
    void Record(const std::string& text) const;

    CBrowserWindow* m_window;    // the window this browser lives in; null after Shutdown
    CWebBrowser* m_parent;       // the browser of the enclosing page; null for the top level
    CElement* m_frameElement;    // the FRAME or IFRAME element for a frame
    HWND m_view = nullptr;       // its "Internet Explorer_Server" window
    winlib::ComPtr<CDocument> m_document;
    winlib::ComPtr<CConnectionPoint> m_events2;
    winlib::ComPtr<CConnectionPoint> m_events;
    std::string m_url;
    std::string m_name;
    READYSTATE m_readyState = READYSTATE_UNINITIALIZED;
    bool m_busy = false;
    bool m_fullScreen = false;
    RECT m_restoreRect{};
    bool m_menuBar = true;
    bool m_statusBar = true;
    bool m_addressBar = true;
    bool m_resizable = true;
    bool m_theaterMode = false;
    bool m_silent = false;
    int m_toolBar = 1;
};

} // namespace browser
