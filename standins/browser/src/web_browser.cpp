/*
 * Implements the automation object for a top-level browser or a frame. Calls that act are noted in
 * the transcript, then become queued navigations, new windows, window changes or stored
 * properties, with the matching events sent through CBrowserEvents. Frames are linked by m_parent,
 * and navigation climbs to the top object because its m_window takes the queue entries. Event
 * sinks run inside these calls and may close the window, so it has to be checked again afterwards.
 * Shutdown cuts the links to window and parent; clients may still hold references after that, and
 * navigation calls then do nothing or fail.
 */
#include "web_browser.h"

#include "browser_events.h"
#include "browser_thread.h"
#include "browser_window.h"
#include "text_conversion.h"
#include "dom_document.h"
#include "page_view.h"
#include "transcript.h"
#include "window_registry.h"

#include <exdisp.h>
#include <exdispid.h>

namespace browser {

namespace {

HRESULT OutBool(VARIANT_BOOL* p, bool value)
{
    if (!p)
        return E_POINTER;
    *p = value ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT OutLong(LONG* p, LONG value)
{
    if (!p)
        return E_POINTER;
    *p = value;
    return S_OK;
}

long FlagsOf(const VARIANT* flags)
{
    if (!flags)
        return 0;
    // The argument may be a reference to another VARIANT; one level is unwrapped. Missing, empty
    // or unconvertible values count as no flags, and a string such as "1" converts to 1.
    const VARIANT* v = flags->vt == (VT_BYREF | VT_VARIANT) ? flags->pvarVal : flags;
    VARIANT converted;
    ::VariantInit(&converted);
    long result = 0;
    if (v && v->vt != VT_EMPTY && v->vt != VT_NULL &&
        SUCCEEDED(::VariantChangeType(&converted, const_cast<VARIANT*>(v), 0, VT_I4)))
        result = converted.lVal;
    ::VariantClear(&converted);
    return result;
}

// Each name has a leading space so the result can follow a URL directly; flags of 3 give "
// navOpenInNewWindow navNoHistory".
std::string FlagText(long flags)
{
    std::string text;
    if (flags & navOpenInNewWindow)
        text += " navOpenInNewWindow";
    if (flags & navNoHistory)
        text += " navNoHistory";
    return text;
}

} // namespace

CWebBrowser::CWebBrowser(CBrowserWindow* window, CWebBrowser* parent, CElement* frameElement)
    : m_window(window), m_parent(parent), m_frameElement(frameElement)
{
    // Both points are given a pointer to this object, and clients can hold them longer than it
    // lives, which is why the destructor orphans them.
    m_events2 = winlib::MakeComObject<CConnectionPoint>(this, DIID_DWebBrowserEvents2);
    m_events = winlib::MakeComObject<CConnectionPoint>(this, DIID_DWebBrowserEvents);
    if (frameElement)
        m_name = frameElement->Attribute("name");
}

CWebBrowser::~CWebBrowser()
{
    if (m_events2)
        m_events2->Orphan();
    if (m_events)
        m_events->Orphan();
}

const winlib::InterfaceTable& CWebBrowser::InterfaceMap()
{
    // IWebBrowser2 derives from IWebBrowserApp, IWebBrowser and IDispatch, so one interface
    // pointer answers all four ids.
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CWebBrowser, IWebBrowser2>(IID_IWebBrowser2),
        winlib::InterfaceEntryOf<CWebBrowser, IWebBrowser2>(IID_IWebBrowserApp),
        winlib::InterfaceEntryOf<CWebBrowser, IWebBrowser2>(IID_IWebBrowser),
        winlib::InterfaceEntryOf<CWebBrowser, IWebBrowser2>(IID_IDispatch),
        winlib::InterfaceEntryOf<CWebBrowser, IConnectionPointContainer>(IID_IConnectionPointContainer),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

// After Shutdown a frame has no parent and is its own top, with a null m_window; callers must test
// that before using it.
CWebBrowser* CWebBrowser::Top() noexcept
{
    CWebBrowser* browser = this;
    while (browser->m_parent)
        browser = browser->m_parent;
    return browser;
}

int CWebBrowser::WindowNumber() const noexcept
{
    const CWebBrowser* browser = this;
    while (browser->m_parent)
        browser = browser->m_parent;
    return browser->m_window ? browser->m_window->Number() : 0;
}

std::string CWebBrowser::Describe() const
{
    if (IsTop())
        return "top";
    return "frame " + (m_name.empty() ? std::string("(unnamed)") : m_name);
}

void CWebBrowser::SetName(const std::string& name)
{
    m_name = name;
    // Only a top-level name goes to the registry; frames are found by name through FindFrame.
    if (IsTop() && m_window)
        CWindowRegistry::Instance().SetName(m_window->Number(), name);
    Record("window.name = \"" + name + "\" " + Describe());
}

CWebBrowser* CWebBrowser::FindFrame(const std::string& name)
{
    if (!m_document)
        return nullptr;
    // Depth first: a frame's own name is tested before its inner frames, and those before its next
    // sibling. If frame a holds a frame x and has a later sibling also called x, the inner one is
    // returned. This browser's own name is not tested.
    for (CElement* frame : m_document->Frames()) {
        CWebBrowser* content = frame->ContentBrowser();
        if (!content)
            continue;
        if (content->Name() == name)
            return content;
        if (CWebBrowser* inner = content->FindFrame(name))
            return inner;
    }
    return nullptr;
}

void CWebBrowser::Record(const std::string& text) const { Note("browser", WindowNumber(), text); }

void CWebBrowser::SetDocument(winlib::ComPtr<CDocument> document)
{
    // Clients may hold references from get_Document, so dropping this one may not end the old
    // document; it is closed explicitly.
    if (m_document)
        m_document->Close();
    m_document = std::move(document);
    if (m_view)
        ::InvalidateRect(m_view, nullptr, TRUE);
}

bool CWebBrowser::StartNavigation(const std::string& url, long flags, const std::string& targetFrame)
{
    CBrowserWindow* window = Top()->m_window;
    if (!window)
        return false;
    Note("navigate", WindowNumber(), "navigate " + Describe() + " " + url + FlagText(flags));
    // Sinks are asked before anything is queued, so a cancelled navigation leaves the queue
    // untouched.
    if (CBrowserEvents::BeforeNavigate2(*this, url, flags, targetFrame)) {
        Note("navigate", WindowNumber(), "navigation cancelled " + Describe() + " " + url);
        return false;
    }
    if (!Top()->m_window) // a sink closed the window meanwhile
        return false;
    // The false marks an ordinary navigation; Refresh passes true.
    window->AddNavigation(std::make_unique<CNavigation>(this, url, false));
    return true;
}

void CWebBrowser::RequestNewWindow(const std::string& url, const std::string& name, int width, int height, long flags)
{
    CWebBrowser* top = Top();
    // Holds the top object through the events, whose sinks could release the last other reference.
    winlib::ComPtr<CWebBrowser> keep(top);
    // Taken now, because after a sink has closed the window WindowNumber could return 0 for the
    // later notes.
    const int window = WindowNumber();
    Note("new-window", window, "new-window request " + url + " from " + Describe());
    // Goes to the registry exactly once on each path: cancelled, processed or opened.
    NewWindowRecord record;
    record.url = url;
    IDispatch* supplied = nullptr;
    // NewWindow2 comes first and can end the request by itself; the older event follows only if it
    // did not cancel. An object supplied by a sink arrives with a reference, which is released on
    // either path.
    const bool cancelled = CBrowserEvents::NewWindow2(*top, &supplied);
    if (supplied)
        supplied->Release();
    if (cancelled) {
        Note("new-window", window, "new-window " + url + " cancelled by NewWindow2 Cancel");
        CWindowRegistry::Instance().AddNewWindow(record);
        return;
    }
    if (CBrowserEvents::NewWindow(*top, !IsTop(), url, flags, name)) {
        Note("new-window", window, "new-window " + url + " cancelled by " +
                                       (IsTop() ? "NewWindow" : "FrameNewWindow") + " Processed");
        CWindowRegistry::Instance().AddNewWindow(record);
        return;
    }
    WindowOptions options;
    options.url = url;
    options.name = name;
    options.width = width;
    options.height = height;
    options.openedByScript = true;
    record.window = CBrowserThread::Open(options);
    // Window number 0 from Open means that no window was created.
    record.created = record.window != 0;
    Note("new-window", window, "new-window " + url + (record.created ? " created window " + std::to_string(record.window)
                                                                     : std::string(" failed")));
    CWindowRegistry::Instance().AddNewWindow(record);
}

void CWebBrowser::Shutdown()
{
    // Recorded first, while the links that WindowNumber climbs are still set. On a repeated call
    // they are null and no second record is made.
    if (m_window || m_parent)
        Record("browser object released by the window " + Describe());
    // Queued navigations were created with a pointer to this object, so they are dropped before
    // the link to the window is cut.
    if (m_window)
        m_window->DropNavigations(this);
    if (m_document) {
        m_document->Close();
        m_document.reset();
    }
    m_events2->UnadviseAll();
    m_events->UnadviseAll();
    m_window = nullptr;
    m_parent = nullptr;
    m_frameElement = nullptr;
    if (m_view && ::IsWindow(m_view))
        ::DestroyWindow(m_view);
    m_view = nullptr;
}

void CWebBrowser::EnterFullScreenForPage() { ApplyFullScreen(true, "page"); }

void CWebBrowser::ApplyFullScreen(bool on, const char* caller)
{
    Note("fullscreen", WindowNumber(), std::string("FullScreen ") + (on ? "on" : "off") + " by " + caller);
    if (on == m_fullScreen || !m_window)
        return;
    // Set before the event, so a sink that reads FullScreen sees the new state. A call that
    // changes nothing is noted above but fires no event.
    m_fullScreen = on;
    m_window->SetFullScreen(on, m_restoreRect);
    CBrowserEvents::OnFullScreen(*this, on);
}

// --- IConnectionPointContainer ---

STDMETHODIMP CWebBrowser::EnumConnectionPoints(IEnumConnectionPoints** enumerator)
{
    if (enumerator)
        *enumerator = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CWebBrowser::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    CConnectionPoint* found = nullptr;
    if (IsEqualIID(iid, DIID_DWebBrowserEvents2))
        found = m_events2.get();
    else if (IsEqualIID(iid, DIID_DWebBrowserEvents))
        found = m_events.get();
    if (!found)
        return CONNECT_E_NOCONNECTION;
    // The caller receives its own reference and must release it. Only the two event interfaces
    // tested above are offered.
    found->AddRef();
    *point = found;
    return S_OK;
}

STDMETHODIMP CWebBrowser::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

// --- navigation ---

HRESULT CWebBrowser::NavigateCommon(const std::string& url, long flags, const std::string& targetFrame, const char* method)
{
    Record(std::string(method) + " " + url + FlagText(flags) + (targetFrame.empty() ? "" : " target=" + targetFrame) +
           " on " + Describe());
    if (!Top()->m_window)
        return E_FAIL;
    if (flags & navOpenInNewWindow) {
        // Fired before the call returns, so the caller's state holds during the events.
        RequestNewWindow(url, targetFrame, -1, -1, flags);
        return S_OK;
    }
    // An empty name or "_self" stays here, and so does "_parent" without a parent. Other names are
    // searched from the top, so a frame can address its siblings; an unknown name falls back to
    // this browser.
    CWebBrowser* target = this;
    if (!targetFrame.empty() && targetFrame != "_self") {
        if (targetFrame == "_top")
            target = Top();
        else if (targetFrame == "_parent")
            target = m_parent ? m_parent : this;
        else if (CWebBrowser* frame = Top()->FindFrame(targetFrame))
            target = frame;
    }
    // The result is dropped: a navigation cancelled by a sink still returns S_OK to the caller.
    target->StartNavigation(url, flags, targetFrame);
    return S_OK;
}

// The last two arguments, post data and headers, are not used.
STDMETHODIMP CWebBrowser::Navigate(BSTR url, VARIANT* flags, VARIANT* targetFrame, VARIANT*, VARIANT*)
{
    if (!url)
        return E_INVALIDARG;
    return NavigateCommon(Narrow(url), FlagsOf(flags), VariantText(targetFrame), "Navigate");
}

STDMETHODIMP CWebBrowser::Navigate2(VARIANT* url, VARIANT* flags, VARIANT* targetFrame, VARIANT*, VARIANT*)
{
    if (!url)
        return E_INVALIDARG;
    return NavigateCommon(VariantText(url), FlagsOf(flags), VariantText(targetFrame), "Navigate2");
}

STDMETHODIMP CWebBrowser::GoBack()
{
    Record("GoBack (no history)");
    return E_FAIL;
}

STDMETHODIMP CWebBrowser::GoForward()
{
    Record("GoForward (no history)");
    return E_FAIL;
}

STDMETHODIMP CWebBrowser::Refresh()
{
    Note("refresh", WindowNumber(), "Refresh " + Describe() + " " + m_url);
    if (!Top()->m_window || m_url.empty())
        return S_OK;
    // Queued directly and not through StartNavigation, so the BeforeNavigate2 call made there is
    // skipped; true marks a refresh.
    Top()->m_window->AddNavigation(std::make_unique<CNavigation>(this, m_url, true));
    return S_OK;
}

STDMETHODIMP CWebBrowser::Refresh2(VARIANT*) { return Refresh(); }

STDMETHODIMP CWebBrowser::Stop()
{
    Note("stop", WindowNumber(), "Stop " + Describe());
    if (CBrowserWindow* window = Top()->m_window)
        window->DropNavigations(this);
    return S_OK;
}

// --- properties ---

STDMETHODIMP CWebBrowser::get_Application(IDispatch** application)
{
    // A frame also answers with the top object, not with itself.
    if (!application)
        return E_POINTER;
    *application = Top()->Dispatch();
    (*application)->AddRef();
    return S_OK;
}

STDMETHODIMP CWebBrowser::get_Parent(IDispatch** parent)
{
    if (!parent)
        return E_POINTER;
    *parent = nullptr;
    // The top object is its own parent; a frame's parent is the document that holds it, not the
    // parent browser object.
    if (IsTop())
        return get_Application(parent);
    if (m_parent && m_parent->Document())
        return m_parent->Document()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(parent));
    return E_FAIL;
}

STDMETHODIMP CWebBrowser::get_Container(IDispatch** container)
{
    if (!container)
        return E_POINTER;
    *container = nullptr;
    // The top-level browser has no container; a frame's is the document holding it.
    if (IsTop())
        return S_OK;
    if (m_parent && m_parent->Document())
        return m_parent->Document()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(container));
    return E_FAIL;
}

STDMETHODIMP CWebBrowser::get_Document(IDispatch** document)
{
    if (!document)
        return E_POINTER;
    *document = nullptr;
    // Before a document is set the call succeeds with null, so callers must test the pointer as
    // well as the result.
    if (!m_document)
        return S_OK;
    return m_document->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(document));
}

STDMETHODIMP CWebBrowser::get_TopLevelContainer(VARIANT_BOOL* value) { return OutBool(value, IsTop()); }

STDMETHODIMP CWebBrowser::get_Type(BSTR* type) { return ReturnBstr(m_document ? "HTML Document" : "", type); }

STDMETHODIMP CWebBrowser::get_Left(LONG* value)
{
    // In screen coordinates. The rectangle stays all zero when this object has no window, so the
    // four position and size getters then return 0 with S_OK.
    RECT rect{};
    if (m_window)
        ::GetWindowRect(m_window->Frame(), &rect);
    return OutLong(value, rect.left);
}

STDMETHODIMP CWebBrowser::get_Top(LONG* value)
{
    RECT rect{};
    if (m_window)
        ::GetWindowRect(m_window->Frame(), &rect);
    return OutLong(value, rect.top);
}

STDMETHODIMP CWebBrowser::get_Width(LONG* value)
{
    RECT rect{};
    if (m_window)
        ::GetWindowRect(m_window->Frame(), &rect);
    return OutLong(value, rect.right - rect.left);
}

STDMETHODIMP CWebBrowser::get_Height(LONG* value)
{
    RECT rect{};
    if (m_window)
        ::GetWindowRect(m_window->Frame(), &rect);
    return OutLong(value, rect.bottom - rect.top);
}

STDMETHODIMP CWebBrowser::put_Width(LONG value)
{
    Record("put_Width " + std::to_string(value));
    if (!m_window)
        return E_FAIL;
    // SetWindowPos sets both sizes, so the current height is read and passed back: 800 by 600 with
    // a new width of 1024 becomes 1024 by 600. SWP_NOMOVE makes it ignore the 0, 0 position.
    RECT rect{};
    ::GetWindowRect(m_window->Frame(), &rect);
    ::SetWindowPos(m_window->Frame(), nullptr, 0, 0, value, rect.bottom - rect.top, SWP_NOMOVE | SWP_NOZORDER);
    return S_OK;
}

STDMETHODIMP CWebBrowser::put_Height(LONG value)
{
    Record("put_Height " + std::to_string(value));
    if (!m_window)
        return E_FAIL;
    RECT rect{};
    ::GetWindowRect(m_window->Frame(), &rect);
    ::SetWindowPos(m_window->Frame(), nullptr, 0, 0, rect.right - rect.left, value, SWP_NOMOVE | SWP_NOZORDER);
    return S_OK;
}

STDMETHODIMP CWebBrowser::get_LocationName(BSTR* name)
{
    return ReturnBstr(m_document && !m_document->Title().empty() ? m_document->Title() : m_url, name);
}

STDMETHODIMP CWebBrowser::get_LocationURL(BSTR* url) { return ReturnBstr(m_url, url); }

STDMETHODIMP CWebBrowser::get_Busy(VARIANT_BOOL* busy) { return OutBool(busy, m_busy); }

STDMETHODIMP CWebBrowser::Quit()
{
    Record("Quit");
    // Only the top object can close the window. The message is posted, not sent, so this call does
    // not wait for the closing.
    if (!IsTop() || !m_window)
        return E_FAIL;
    ::PostMessageA(m_window->Frame(), WM_CLOSE, 0, 0);
    return S_OK;
}

STDMETHODIMP CWebBrowser::get_Name(BSTR* name) { return ReturnBstr("Microsoft Internet Explorer", name); }

STDMETHODIMP CWebBrowser::get_HWND(SHANDLE_PTR* hwnd)
{
    if (!hwnd)
        return E_POINTER;
    *hwnd = 0;
    // As with the real browser, only the top-level object has a window handle.
    if (!IsTop() || !m_window)
        return E_FAIL;
    *hwnd = reinterpret_cast<SHANDLE_PTR>(m_window->Frame());
    return S_OK;
}

STDMETHODIMP CWebBrowser::get_Visible(VARIANT_BOOL* value)
{
    return OutBool(value, m_window && ::IsWindowVisible(m_window->Frame()));
}

STDMETHODIMP CWebBrowser::put_Visible(VARIANT_BOOL value)
{
    Record(std::string("put_Visible ") + (value ? "true" : "false"));
    if (!IsTop() || !m_window)
        return E_FAIL;
    ::ShowWindow(m_window->Frame(), value ? SW_SHOW : SW_HIDE);
    // Fired on every successful call, even when the visibility stays the same.
    CBrowserEvents::BoolEvent(*this, DISPID_ONVISIBLE, "OnVisible", value != VARIANT_FALSE);
    return S_OK;
}

// Shared by the bar and theater mode setters: "StatusBar" is noted as put_StatusBar and fires
// OnStatusBar at the top object, while the field changed is this object's own. It is stored before
// the event, so a sink reading it back gets the new value. DISPID_UNKNOWN suppresses the event.
HRESULT CWebBrowser::BarProperty(const char* name, bool& field, VARIANT_BOOL value, DISPID event)
{
    Record(std::string("put_") + name + (value ? " true" : " false"));
    field = value != VARIANT_FALSE;
    if (event != DISPID_UNKNOWN)
        CBrowserEvents::BoolEvent(*Top(), event, (std::string("On") + name).c_str(), field);
    return S_OK;
}

STDMETHODIMP CWebBrowser::get_StatusBar(VARIANT_BOOL* value) { return OutBool(value, m_statusBar); }
STDMETHODIMP CWebBrowser::put_StatusBar(VARIANT_BOOL value)
{
    return BarProperty("StatusBar", m_statusBar, value, DISPID_ONSTATUSBAR);
}
STDMETHODIMP CWebBrowser::get_MenuBar(VARIANT_BOOL* value) { return OutBool(value, m_menuBar); }
STDMETHODIMP CWebBrowser::put_MenuBar(VARIANT_BOOL value) { return BarProperty("MenuBar", m_menuBar, value, DISPID_ONMENUBAR); }
STDMETHODIMP CWebBrowser::get_AddressBar(VARIANT_BOOL* value) { return OutBool(value, m_addressBar); }
STDMETHODIMP CWebBrowser::put_AddressBar(VARIANT_BOOL value)
{
    return BarProperty("AddressBar", m_addressBar, value, DISPID_ONADDRESSBAR);
}
STDMETHODIMP CWebBrowser::get_TheaterMode(VARIANT_BOOL* value) { return OutBool(value, m_theaterMode); }
STDMETHODIMP CWebBrowser::put_TheaterMode(VARIANT_BOOL value)
{
    return BarProperty("TheaterMode", m_theaterMode, value, DISPID_ONTHEATERMODE);
}
STDMETHODIMP CWebBrowser::get_Resizable(VARIANT_BOOL* value) { return OutBool(value, m_resizable); }
STDMETHODIMP CWebBrowser::put_Resizable(VARIANT_BOOL value)
{
    Record(std::string("put_Resizable ") + (value ? "true" : "false"));
    m_resizable = value != VARIANT_FALSE;
    // Not done through BarProperty, since this event's name does not begin with "On".
    CBrowserEvents::BoolEvent(*Top(), DISPID_WINDOWSETRESIZABLE, "WindowSetResizable", m_resizable);
    return S_OK;
}
STDMETHODIMP CWebBrowser::get_Silent(VARIANT_BOOL* value) { return OutBool(value, m_silent); }
STDMETHODIMP CWebBrowser::put_Silent(VARIANT_BOOL value)
{
    m_silent = value != VARIANT_FALSE;
    Record(std::string("put_Silent ") + (m_silent ? "true" : "false"));
    return S_OK;
}

STDMETHODIMP CWebBrowser::get_ToolBar(int* value)
{
    if (!value)
        return E_POINTER;
    *value = m_toolBar;
    return S_OK;
}

STDMETHODIMP CWebBrowser::put_ToolBar(int value)
{
    Record("put_ToolBar " + std::to_string(value));
    // The integer is kept as given, but the event carries only a bool: 2 is stored as 2 and
    // reported as true.
    m_toolBar = value;
    CBrowserEvents::BoolEvent(*Top(), DISPID_ONTOOLBAR, "OnToolBar", value != 0);
    return S_OK;
}

// Read from the top object because put_FullScreen changes the flag there; a frame's own flag would
// not follow.
STDMETHODIMP CWebBrowser::get_FullScreen(VARIANT_BOOL* value) { return OutBool(value, Top()->m_fullScreen); }

STDMETHODIMP CWebBrowser::put_FullScreen(VARIANT_BOOL value)
{
    Top()->ApplyFullScreen(value != VARIANT_FALSE, "put_FullScreen");
    return S_OK;
}

STDMETHODIMP CWebBrowser::get_ReadyState(READYSTATE* state)
{
    if (!state)
        return E_POINTER;
    *state = m_readyState;
    return S_OK;
}

} // namespace browser
