#include "band_events.h"

#include "band_log.h"

#include <exdispid.h>
#include <mshtml.h>
#include <shlwapi.h>

#include <cstdio>

namespace recording {

namespace {

// Sized from the text itself: pages make addresses of any length.
std::string Narrow(const wchar_t* text)
{
    if (!text)
        return std::string();
    const int size = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return std::string();
    std::string result(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.resize(static_cast<size_t>(size) - 1);
    return result;
}

const VARIANT& Deref(const VARIANT& v) { return v.vt == (VT_BYREF | VT_VARIANT) ? *v.pvarVal : v; }

std::string Text(const VARIANT& value)
{
    const VARIANT& v = Deref(value);
    if (v.vt == VT_BSTR)
        return Narrow(v.bstrVal);
    if (v.vt == VT_I4)
        return std::to_string(v.lVal);
    if (v.vt == VT_BOOL)
        return v.boolVal ? "true" : "false";
    if (v.vt == VT_EMPTY)
        return "empty";
    char text[32];
    std::snprintf(text, sizeof text, "vt=%d", v.vt);
    return text;
}

bool Contains(const std::string& text, const std::string& part) { return !part.empty() && text.find(part) != std::string::npos; }

const char* Name(bool old, DISPID dispid)
{
    if (old) {
        switch (dispid) {
        case DISPID_NEWWINDOW: return "NewWindow";
        case DISPID_FRAMENEWWINDOW: return "FrameNewWindow";
        default: return nullptr;
        }
    }
    switch (dispid) {
    case DISPID_BEFORENAVIGATE2: return "BeforeNavigate2";
    case DISPID_NEWWINDOW2: return "NewWindow2";
    case DISPID_NAVIGATECOMPLETE2: return "NavigateComplete2";
    case DISPID_DOCUMENTCOMPLETE: return "DocumentComplete";
    case DISPID_DOWNLOADBEGIN: return "DownloadBegin";
    case DISPID_DOWNLOADCOMPLETE: return "DownloadComplete";
    case DISPID_ONQUIT: return "OnQuit";
    case DISPID_WINDOWCLOSING: return "WindowClosing";
    case DISPID_ONFULLSCREEN: return "OnFullScreen";
    case DISPID_TITLECHANGE: return "TitleChange";
    default: return nullptr;
    }
}

} // namespace

const winlib::InterfaceTable& CBandEvents::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CBandEvents, IDispatch>(IID_IDispatch),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

STDMETHODIMP CBandEvents::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CBandEvents::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CBandEvents::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

std::string CBandEvents::Describe(const VARIANT& disp) const
{
    const VARIANT& v = Deref(disp);
    if (v.vt != VT_DISPATCH || !v.pdispVal)
        return "pDisp=none";
    winlib::ComPtr<IUnknown> a, b;
    v.pdispVal->QueryInterface(IID_IUnknown, a.put_void());
    m_browser->QueryInterface(IID_IUnknown, b.put_void());
    if (a.get() == b.get())
        return "pDisp=top";
    winlib::ComPtr<IWebBrowser2> frame;
    if (FAILED(v.pdispVal->QueryInterface(IID_IWebBrowser2, frame.put_void())))
        return "pDisp=not-a-browser";
    return "pDisp=frame";
}

std::string CurrentEventOf(IWebBrowser2* browser)
{
    winlib::ComPtr<IDispatch> documentDispatch;
    winlib::ComPtr<IHTMLDocument2> document;
    if (!browser || FAILED(browser->get_Document(documentDispatch.put())) || !documentDispatch ||
        FAILED(documentDispatch->QueryInterface(IID_IHTMLDocument2, document.put_void())))
        return "none";
    winlib::ComPtr<IHTMLWindow2> window;
    if (FAILED(document->get_parentWindow(window.put())) || !window)
        return "none";
    auto typeOf = [](IHTMLWindow2* w) -> std::string {
        winlib::ComPtr<IHTMLEventObj> event;
        if (FAILED(w->get_event(event.put())) || !event)
            return std::string();
        BSTR type = nullptr;
        event->get_type(&type);
        std::string result = Narrow(type);
        ::SysFreeString(type);
        return result;
    };
    std::string type = typeOf(window.get());
    LONG frames = 0;
    window->get_length(&frames);
    for (LONG i = 0; type.empty() && i < frames; ++i) {
        VARIANT index, result;
        ::VariantInit(&index);
        ::VariantInit(&result);
        index.vt = VT_I4;
        index.lVal = i;
        winlib::ComPtr<IHTMLWindow2> frame;
        if (SUCCEEDED(window->item(&index, &result)) && result.vt == VT_DISPATCH && result.pdispVal &&
            SUCCEEDED(result.pdispVal->QueryInterface(IID_IHTMLWindow2, frame.put_void())))
            type = typeOf(frame.get());
        ::VariantClear(&result);
    }
    return type.empty() ? "none" : type;
}

STDMETHODIMP CBandEvents::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*)
{
    const char* name = Name(m_old, dispid);
    const UINT count = params ? params->cArgs : 0;
    auto arg = [&](UINT fromEnd) -> const VARIANT& { return params->rgvarg[count - 1 - fromEnd]; };
    std::string line = std::string(m_old ? "DWebBrowserEvents " : "DWebBrowserEvents2 ") + (name ? name : "dispid") + "(" +
                       std::to_string(dispid) + ")";
    if (!m_old && dispid == DISPID_BEFORENAVIGATE2 && count == 7) {
        line += " " + Describe(arg(0)) + " URL=" + Text(arg(1)) + " Flags=" + Text(arg(2)) + " Target=" + Text(arg(3)) +
                " PostData=" + Text(arg(4)) + " Headers=" + Text(arg(5));
        const bool cancel = Contains(Text(arg(1)), ConfigString("CancelNavigate"));
        if (arg(6).vt == (VT_BYREF | VT_BOOL) && cancel)
            *arg(6).pboolVal = VARIANT_TRUE;
        line += cancel ? " -> Cancel" : "";
    } else if (!m_old && (dispid == DISPID_NAVIGATECOMPLETE2 || dispid == DISPID_DOCUMENTCOMPLETE) && count == 2) {
        line += " " + Describe(arg(0)) + " URL=" + Text(arg(1));
    } else if (!m_old && dispid == DISPID_NEWWINDOW2 && count == 2) {
        line += std::string(" ppDisp=") + (arg(0).vt == (VT_BYREF | VT_DISPATCH) ? "byref" : "bad") +
                " Cancel=" + (arg(1).vt == (VT_BYREF | VT_BOOL) ? "byref" : "bad") + " event=" + CurrentEventOf(m_browser.get());
        if (ConfigString("CancelNewWindow2") == "yes" && arg(1).vt == (VT_BYREF | VT_BOOL)) {
            *arg(1).pboolVal = VARIANT_TRUE;
            line += " -> Cancel";
        }
    } else if (m_old && (dispid == DISPID_NEWWINDOW || dispid == DISPID_FRAMENEWWINDOW) && count == 6) {
        line += " URL=" + Text(arg(0)) + " Flags=" + Text(arg(1)) + " Target=" + Text(arg(2)) +
                " Processed=" + (arg(5).vt == (VT_BYREF | VT_BOOL) ? "byref" : "bad") + " event=" + CurrentEventOf(m_browser.get());
        if (Contains(Text(arg(0)), ConfigString("ProcessNewWindow")) && arg(5).vt == (VT_BYREF | VT_BOOL)) {
            *arg(5).pboolVal = VARIANT_TRUE;
            line += " -> Processed";
        }
    } else if (!m_old && dispid == DISPID_WINDOWCLOSING && count == 2) {
        line += " IsChildWindow=" + Text(arg(0)) + " Cancel=" + (arg(1).vt == (VT_BYREF | VT_BOOL) ? "byref" : "bad");
        if (ConfigString("CancelWindowClosing") == "yes" && arg(1).vt == (VT_BYREF | VT_BOOL)) {
            *arg(1).pboolVal = VARIANT_TRUE;
            line += " -> Cancel";
        }
    } else {
        for (UINT i = 0; i < count; ++i)
            line += " " + Text(arg(i));
    }
    Log(line);
    return S_OK;
}

} // namespace recording
