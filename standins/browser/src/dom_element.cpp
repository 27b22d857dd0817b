#include "dom_element.h"

#include "text_conversion.h"

#include "winlib/bstr.h"
#include "control_site.h"
#include "dom_document.h"
#include "transcript.h"
#include "web_browser.h"

#include <cctype>
#include <cstdlib>
#include <regex>

namespace browser {

namespace {

// One row allows one interface for one tag. A tag may have several rows, as FRAME does, and an
// interface may be listed for several tags.
struct TagInterface {
    const char* tag;
    const IID* iid;
};

// Which tags answer which element interface.
const TagInterface kTagInterfaces[] = {
    {"A", &IID_IHTMLAnchorElement},     {"INPUT", &IID_IHTMLInputElement},   {"OBJECT", &IID_IHTMLObjectElement},
    {"EMBED", &IID_IHTMLEmbedElement},  {"MARQUEE", &IID_IHTMLMarqueeElement}, {"SCRIPT", &IID_IHTMLScriptElement},
    {"BGSOUND", &IID_IHTMLBGsound},     {"META", &IID_IHTMLMetaElement},     {"IMG", &IID_IHTMLImgElement},
    {"FRAME", &IID_IHTMLFrameBase},     {"IFRAME", &IID_IHTMLFrameBase},     {"FRAME", &IID_IHTMLFrameBase2},
    {"IFRAME", &IID_IHTMLFrameBase2},
};

// Sets a string property of a control by name. Failures are dropped, so a control that lacks the
// property or refuses the value stays in use.
void PutProperty(IUnknown* control, const char* name, const std::string& value)
{
    winlib::ComPtr<IDispatch> dispatch;
    if (FAILED(control->QueryInterface(IID_IDispatch, dispatch.put_void())))
        return;
    // GetIDsOfNames takes pointers to writable strings, hence the local copy instead of a
    // constant.
    std::wstring wide = Wide(name);
    LPOLESTR names[1] = {&wide[0]};
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
        return;
    winlib::Bstr text(value);
    VARIANTARG arg;
    ::VariantInit(&arg);
    arg.vt = VT_BSTR;
    // The argument only borrows the string, which stays with text; that is why no VariantClear
    // follows the call.
    arg.bstrVal = text.get();
    // Automation expects the new value of a property put as a named argument with this id; without
    // it a control may reject the call.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&arg, &named, 1, 1};
    dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
}

int NumberAttribute(const std::string& text, int fallback)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The text has to be a positive number to its last character: "320" gives 320, while "50%",
    // "0", "-5" and an empty text give the fallback.
    return (!text.empty() && end && *end == '\0' && value > 0) ? static_cast<int>(value) : fallback;
}

} // namespace

// The id is read from m_def because the parameter has already been moved from. This needs m_def to
// be declared ahead of m_id.
CElement::CElement(CDocument* document, ElementDef definition)
    : m_document(document), m_def(std::move(definition)), m_id(m_def.Attribute("id"))
{
    m_dynsrc = m_def.Attribute("dynsrc");
    m_style = winlib::MakeComObject<CStyle>(this);
}

CElement::~CElement()
{
    // A caller may still hold the style object, so it is told that its element is gone.
    if (m_style)
        m_style->Orphan();
}

// Lists the interfaces of all tags together, so it must be consulted through QueryInterface below,
// which first refuses those that do not fit the tag.
const winlib::InterfaceTable& CElement::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CElement, IHTMLElement>(IID_IHTMLElement),
        winlib::InterfaceEntryOf<CElement, IHTMLElement>(IID_IDispatch),
        winlib::InterfaceEntryOf<CElement, IHTMLAnchorElement>(IID_IHTMLAnchorElement),
        winlib::InterfaceEntryOf<CElement, IHTMLInputElement>(IID_IHTMLInputElement),
        winlib::InterfaceEntryOf<CElement, IHTMLObjectElement>(IID_IHTMLObjectElement),
        winlib::InterfaceEntryOf<CElement, IHTMLEmbedElement>(IID_IHTMLEmbedElement),
        winlib::InterfaceEntryOf<CElement, IHTMLMarqueeElement>(IID_IHTMLMarqueeElement),
        winlib::InterfaceEntryOf<CElement, IHTMLScriptElement>(IID_IHTMLScriptElement),
        winlib::InterfaceEntryOf<CElement, IHTMLBGsound>(IID_IHTMLBGsound),
        winlib::InterfaceEntryOf<CElement, IHTMLMetaElement>(IID_IHTMLMetaElement),
        winlib::InterfaceEntryOf<CElement, IHTMLImgElement>(IID_IHTMLImgElement),
        winlib::InterfaceEntryOf<CElement, IHTMLFrameBase>(IID_IHTMLFrameBase),
        winlib::InterfaceEntryOf<CElement, IHTMLFrameBase2>(IID_IHTMLFrameBase2),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

STDMETHODIMP CElement::QueryInterface(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    bool tagSpecific = false;
    bool allowed = false;
    for (const TagInterface& entry : kTagInterfaces) {
        if (IsEqualIID(iid, *entry.iid)) {
            tagSpecific = true;
            allowed = allowed || m_def.tag == entry.tag;
        }
    }
    if (tagSpecific && !allowed)
        return E_NOINTERFACE;
    // An OBJECT element answers for its running control's object interface, as in the browser.
    if (IsEqualIID(iid, IID_IOleObject))
        return m_control ? m_control->QueryInterface(iid, ppv) : E_NOINTERFACE;
    // A frame element is also the browser object of its frame, as in the browser.
    if (m_content && (IsEqualIID(iid, IID_IWebBrowser2) || IsEqualIID(iid, IID_IWebBrowserApp) ||
                      IsEqualIID(iid, IID_IWebBrowser)))
        return m_content->QueryInterface(iid, ppv);
    return ComObject::QueryInterface(iid, ppv);
}

// Names the element in notes by tag, id and text. A link without text shows its href instead, so
// an A with id go and href x.htm ends in "#go x.htm".
std::string CElement::Label() const
{
    std::string label = "<" + m_def.tag + ">";
    if (!m_id.empty())
        label += " #" + m_id;
    const std::string text = m_def.Attribute("text");
    if (!text.empty())
        label += " " + text;
    else if (m_def.tag == "A")
        label += " " + m_def.Attribute("href");
    return label;
}

// Elements refused here get no box in Layout and are passed over by HitTest. The comparison is
// exact, so tags have to be in upper case.
bool CElement::IsDrawn() const
{
    static const char* const hidden[] = {"HTML", "HEAD", "TITLE", "BODY", "META", "SCRIPT", "BGSOUND", "NOSCRIPT", "STYLE"};
    for (const char* tag : hidden)
        if (m_def.tag == tag)
            return false;
    return true;
}

SIZE CElement::BoxSize() const
{
    SIZE size{200, 24};
    if (IsFrame())
        size = SIZE{360, 140};
    else if (m_def.tag == "OBJECT" || m_def.tag == "EMBED" || m_def.tag == "APPLET" || m_def.tag == "IMG")
        size = SIZE{160, 60};
    // Each attribute replaces its own side alone: an IMG with width 320 and no height becomes 320
    // by 60. A value that is not a plain positive number leaves the default.
    size.cx = NumberAttribute(m_def.Attribute("width"), size.cx);
    size.cy = NumberAttribute(m_def.Attribute("height"), size.cy);
    return size;
}

void CElement::SetContentBrowser(CWebBrowser* browser) { m_content = browser; }

// Each failure leaves m_control null and the element in the page; get_object then fails and
// get_readyState reports uninitialized.
void CElement::CreateControl()
{
    std::string classid = m_def.Attribute("classid");
    if (classid.empty())
        return;
    // CLSIDFromString wants the id in braces, so the six characters of the prefix are replaced by
    // them. A classid without the prefix is passed on as written.
    if (classid.compare(0, 6, "clsid:") == 0)
        classid = "{" + classid.substr(6) + "}";
    CLSID clsid{};
    if (FAILED(::CLSIDFromString(Wide(classid).c_str(), &clsid))) {
        Record("object " + Label() + " has a bad classid");
        return;
    }
    // Needs COM initialised on this thread, and accepts only servers that load into the process.
    const HRESULT hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, m_control.put_void());
    if (FAILED(hr)) {
        char code[16];
        // An HRESULT prints as eight hex digits, which fit the buffer with their terminator.
        wsprintfA(code, "%08lx", static_cast<unsigned long>(hr));
        Record("object " + Label() + " control not created: " + code);
        return;
    }
    winlib::ComPtr<IOleObject> ole;
    // The site is set before the properties below, so the control already has it when they arrive.
    // A control without IOleObject gets no site but still receives its properties.
    if (SUCCEEDED(m_control.As(IID_IOleObject, ole))) {
        m_site = winlib::MakeComObject<CControlSite>();
        ole->SetClientSite(m_site.get());
    }
    // Presence is tested, not content, so an attribute that is present but empty is still passed
    // to the control.
    if (m_def.HasAttribute("movie"))
        PutProperty(m_control.get(), "Movie", m_def.Attribute("movie"));
    if (m_def.HasAttribute("wmode"))
        PutProperty(m_control.get(), "WMode", m_def.Attribute("wmode"));
    Record("object " + Label() + " control created");
}

// The change is noted even for an element whose page is gone; the repaint needs a browser with a
// view.
void CElement::StyleChanged(const std::string& property, const std::string& value)
{
    Note("style", m_document && m_document->Browser() ? m_document->Browser()->WindowNumber() : 0,
         "style " + Label() + " " + property + "=" + value);
    if (m_document && m_document->Browser() && m_document->Browser()->View())
        ::InvalidateRect(m_document->Browser()->View(), nullptr, TRUE);
}

void CElement::Close()
{
    m_props.Clear();
    if (m_control) {
        winlib::ComPtr<IOleObject> ole;
        if (SUCCEEDED(m_control.As(IID_IOleObject, ole))) {
            // The control is closed while it still has its client site, and the site is taken away
            // afterwards. The local IOleObject reference ends with this block, before m_control is
            // released.
            ole->Close(OLECLOSE_NOSAVE);
            ole->SetClientSite(nullptr);
        }
        m_control.reset();
    }
    if (m_content) {
        // The nested browser is shut down explicitly, since dropping our reference would not end
        // it while others hold one.
        m_content->Shutdown();
        m_content.reset();
    }
    // Callers may keep an element beyond its page. The null pointer is what makes get_document and
    // insertAdjacentHTML answer E_FAIL then, and get_parentElement answer null.
    m_document = nullptr;
}

void CElement::Record(const std::string& text) const
{
    Note("dom", m_document && m_document->Browser() ? m_document->Browser()->WindowNumber() : 0, text);
}

HRESULT CElement::AttributeOut(const char* name, BSTR* p) const { return ReturnBstr(m_def.Attribute(name), p); }

HRESULT CElement::SizeOut(const char* name, VARIANT* p) const
{
    if (!p)
        return E_POINTER;
    ::VariantInit(p);
    const SIZE size = BoxSize();
    const std::string written = m_def.Attribute(name);
    p->vt = VT_BSTR;
    // A written attribute goes out unchanged, so "50%" stays "50%". Otherwise the box size is
    // given as text, chosen by the first letter of the name: an OBJECT without a width answers
    // "160".
    return ReturnBstr(written.empty() ? std::to_string(name[0] == 'w' ? size.cx : size.cy) : written, &p->bstrVal);
}

// --- IHTMLElement ---

STDMETHODIMP CElement::get_tagName(BSTR* p) { return ReturnBstr(m_def.tag, p); }
STDMETHODIMP CElement::get_id(BSTR* p) { return ReturnBstr(m_id, p); }

STDMETHODIMP CElement::put_id(BSTR v)
{
    const std::string id = Narrow(v ? v : L"");
    // Noted before the assignment, so the label still shows the old id.
    Record("id " + Label() + " becomes \"" + id + "\"");
    m_id = id;
    return S_OK;
}

STDMETHODIMP CElement::get_style(IHTMLStyle** p)
{
    if (!p)
        return E_POINTER;
    *p = m_style.get();
    (*p)->AddRef();
    return S_OK;
}

STDMETHODIMP CElement::get_parentElement(IHTMLElement** p)
{
    if (!p)
        return E_POINTER;
    *p = nullptr;
    if (!m_document || m_def.tag == "HTML")
        return S_OK;
    // Nesting is not stored, so the parent follows from the tag: HTML for HEAD and BODY, HEAD for
    // TITLE, and BODY for everything else, however deep it stood in the page.
    const auto& elements = m_document->Elements();
    CElement* parent = nullptr;
    if (m_def.tag == "HEAD" || m_def.tag == "BODY")
        parent = elements[0].get();
    else if (m_def.tag == "TITLE")
        parent = elements[1].get();
    else
        parent = m_document->Body();
    if (parent) {
        *p = static_cast<IHTMLElement*>(parent);
        (*p)->AddRef();
    }
    return S_OK;
}

STDMETHODIMP CElement::get_document(IDispatch** p)
{
    if (!p)
        return E_POINTER;
    *p = nullptr;
    if (!m_document)
        return E_FAIL;
    return m_document->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(p));
}

STDMETHODIMP CElement::get_innerText(BSTR* p) { return AttributeOut("text", p); }
STDMETHODIMP CElement::get_className(BSTR* p) { return AttributeOut("class", p); }

STDMETHODIMP CElement::getAttribute(BSTR name, LONG, VARIANT* value)
{
    if (!value || !name)
        return E_POINTER;
    ::VariantInit(value);
    std::string attribute = Narrow(name);
    // Attributes are looked up in lower case throughout this class, so "HREF" has to become "href"
    // first.
    for (char& c : attribute)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The id comes from the member because put_id leaves the definition untouched. The comma
    // expression marks the variant as a string before its field is filled.
    if (attribute == "id")
        return ReturnBstr(m_id, (value->vt = VT_BSTR, &value->bstrVal));
    // A missing attribute is a null variant with S_OK, which a caller can tell from an attribute
    // that is present but empty.
    if (!m_def.HasAttribute(attribute)) {
        value->vt = VT_NULL;
        return S_OK;
    }
    value->vt = VT_BSTR;
    return ReturnBstr(m_def.Attribute(attribute), &value->bstrVal);
}

STDMETHODIMP CElement::insertAdjacentHTML(BSTR where, BSTR html)
{
    const std::string position = Narrow(where ? where : L"");
    const std::string text = Narrow(html ? html : L"");
    Note("dom-change", m_document && m_document->Browser() ? m_document->Browser()->WindowNumber() : 0,
         "insertAdjacentHTML " + Label() + " " + position + " " + text);
    if (!m_document)
        return E_FAIL;
    bool before;
    // The document keeps a flat list, so the four positions shrink to two: ahead of this element
    // or behind it. The names are matched without regard to case.
    if (_stricmp(position.c_str(), "beforeBegin") == 0 || _stricmp(position.c_str(), "afterBegin") == 0)
        before = true;
    else if (_stricmp(position.c_str(), "afterEnd") == 0 || _stricmp(position.c_str(), "beforeEnd") == 0)
        before = false;
    else
        return E_INVALIDARG;
    // Every start tag of the fragment becomes an element (with its id and style), so the
    // page can find what was inserted; the nesting itself is not modelled.
    static const std::regex startTag("<([A-Za-z]+)([^>]*)>");
    // The value ends at a quote, a space or the closing bracket, so id=ad1 and id='ad1' both give
    // ad1. The style pattern below needs an opening quote.
    static const std::regex idAttribute("\\bid\\s*=\\s*['\"]?([^'\" >]+)");
    static const std::regex styleAttribute("\\bstyle\\s*=\\s*['\"]([^'\"]*)");
    std::vector<winlib::ComPtr<CElement>> made;
    for (std::sregex_iterator it(text.begin(), text.end(), startTag), end; it != end; ++it) {
        ElementDef def;
        def.tag = (*it)[1].str();
        for (char& c : def.tag)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::string attributes = (*it)[2].str();
        std::smatch match;
        if (std::regex_search(attributes, match, idAttribute))
            def.attributes.emplace_back("id", match[1].str());
        winlib::ComPtr<CElement> element = winlib::MakeComObject<CElement>(m_document, def);
        if (std::regex_search(attributes, match, styleAttribute)) {
            const std::string style = match[1].str();
            // The style text is searched for two words and not parsed; other styling in the
            // fragment is dropped.
            if (style.find("hidden") != std::string::npos)
                element->m_style->Set("visibility", "hidden");
            if (style.find("none") != std::string::npos)
                element->m_style->Set("display", "none");
        }
        made.push_back(element);
    }
    // The fragment is handed over as a whole, in its own order, so the document lays out and
    // repaints once and not per element.
    m_document->InsertElements(this, before, std::move(made));
    return S_OK;
}

// The member name becomes both the key in the property store and part of the note, so put_onclick
// stores under "onclick", which FireElementEvent looks up for a click.
#define BROWSER_HANDLER_PROPERTY(name)                                                          \
    STDMETHODIMP CElement::get_##name(VARIANT* p) { return m_props.Get(#name, p); }              \
    STDMETHODIMP CElement::put_##name(VARIANT v)                                                \
    {                                                                                            \
        Record(std::string("element ") + Label() + "." #name + (v.vt == VT_NULL || v.vt == VT_EMPTY ? " removed" : " set")); \
        return m_props.Put(#name, v);                                                            \
    }
BROWSER_HANDLER_PROPERTY(onclick)
BROWSER_HANDLER_PROPERTY(onmouseover)
BROWSER_HANDLER_PROPERTY(onmouseout)
BROWSER_HANDLER_PROPERTY(onmousemove)
BROWSER_HANDLER_PROPERTY(onmousedown)
BROWSER_HANDLER_PROPERTY(onmouseup)
#undef BROWSER_HANDLER_PROPERTY

// --- attributes shared by the tag interfaces ---

STDMETHODIMP CElement::get_href(BSTR* p)
{
    // Only an IMG without an href answers with its src; other tags read href even if it is
    // missing.
    return AttributeOut(m_def.HasAttribute("href") || m_def.tag != "IMG" ? "href" : "src", p);
}
STDMETHODIMP CElement::get_target(BSTR* p) { return AttributeOut("target", p); }
STDMETHODIMP CElement::get_name(BSTR* p) { return AttributeOut("name", p); }
STDMETHODIMP CElement::get_type(BSTR* p)
{
    // An INPUT without a type is a text field in HTML, so that default is answered here.
    if (m_def.tag == "INPUT" && !m_def.HasAttribute("type"))
        return ReturnBstr("text", p);
    return AttributeOut("type", p);
}
STDMETHODIMP CElement::get_value(BSTR* p) { return AttributeOut("value", p); }
STDMETHODIMP CElement::get_src(BSTR* p) { return AttributeOut("src", p); }
STDMETHODIMP CElement::get_text(BSTR* p) { return AttributeOut("text", p); }

// --- OBJECT, EMBED ---

STDMETHODIMP CElement::get_object(IDispatch** p)
{
    if (!p)
        return E_POINTER;
    *p = nullptr;
    if (!m_control)
        return E_FAIL;
    return m_control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(p));
}

STDMETHODIMP CElement::get_classid(BSTR* p) { return AttributeOut("classid", p); }
STDMETHODIMP CElement::get_codeBase(BSTR* p) { return AttributeOut("codebase", p); }
STDMETHODIMP CElement::get_code(BSTR* p) { return AttributeOut("code", p); }
STDMETHODIMP CElement::get_width(VARIANT* p) { return SizeOut("width", p); }
STDMETHODIMP CElement::get_height(VARIANT* p) { return SizeOut("height", p); }

STDMETHODIMP CElement::get_readyState(LONG* p)
{
    // Creation is synchronous, so there is no loading state in between: the control either exists
    // or does not.
    if (!p)
        return E_POINTER;
    *p = m_control ? READYSTATE_COMPLETE : READYSTATE_UNINITIALIZED;
    return S_OK;
}

STDMETHODIMP CElement::get_hidden(BSTR* p) { return AttributeOut("hidden", p); }
STDMETHODIMP CElement::get_pluginspage(BSTR* p) { return AttributeOut("pluginspage", p); }

bool CElement::WantsInstall() const
{
    return m_def.tag == "OBJECT" && !m_control && (!m_def.Attribute("codebase").empty() || !m_def.Attribute("code").empty());
}

// --- MARQUEE ---

STDMETHODIMP CElement::start()
{
    // Only the flag and the transcript change, and a repeated start is recorded again.
    m_marqueeRunning = true;
    Record("marquee " + Label() + " start");
    return S_OK;
}

STDMETHODIMP CElement::stop()
{
    m_marqueeRunning = false;
    Record("marquee " + Label() + " stop");
    return S_OK;
}

// --- META ---

STDMETHODIMP CElement::get_httpEquiv(BSTR* p) { return AttributeOut("http-equiv", p); }
STDMETHODIMP CElement::get_content(BSTR* p) { return AttributeOut("content", p); }

// --- IMG ---

STDMETHODIMP CElement::get_dynsrc(BSTR* p) { return ReturnBstr(m_dynsrc, p); }

STDMETHODIMP CElement::put_dynsrc(BSTR v)
{
    // Null counts as empty, and an empty dynsrc makes get_mimeType go back to src.
    m_dynsrc = Narrow(v ? v : L"");
    Record("image " + Label() + " dynsrc=\"" + m_dynsrc + "\"");
    return S_OK;
}

STDMETHODIMP CElement::get_mimeType(BSTR* p)
{
    // A dynsrc takes precedence over src, but a mimetype attribute overrides what either suffix
    // says. A source with no known suffix, or none at all, counts as JPEG.
    const std::string source = m_dynsrc.empty() ? m_def.Attribute("src") : m_dynsrc;
    auto endsWith = [&](const char* suffix) {
        const std::size_t n = std::char_traits<char>::length(suffix);
        // The length test comes first because the subtraction would otherwise start before the
        // string. For "a.gif" and ".gif" the comparison starts at offset 1.
        return source.size() >= n && _stricmp(source.c_str() + source.size() - n, suffix) == 0;
    };
    if (m_def.HasAttribute("mimetype"))
        return AttributeOut("mimetype", p);
    if (endsWith(".mid") || endsWith(".midi"))
        return ReturnBstr("MIDI Sequence", p);
    if (endsWith(".wav"))
        return ReturnBstr("WAV File", p);
    if (endsWith(".gif"))
        return ReturnBstr("GIF Image", p);
    return ReturnBstr("JPEG Image", p);
}

// This overload gives the pixel size as a number, unlike the VARIANT one, which repeats the
// attribute as written: for an IMG with width "50%" it answers 160.
STDMETHODIMP CElement::get_width(LONG* p)
{
    if (!p)
        return E_POINTER;
    *p = BoxSize().cx;
    return S_OK;
}

STDMETHODIMP CElement::get_height(LONG* p)
{
    if (!p)
        return E_POINTER;
    *p = BoxSize().cy;
    return S_OK;
}

// --- FRAME, IFRAME ---

STDMETHODIMP CElement::get_contentWindow(IHTMLWindow2** p)
{
    if (!p)
        return E_POINTER;
    *p = nullptr;
    // Each link is tested because a nested browser can exist without a page. After Close there is
    // no nested browser, so the call fails here too.
    if (!m_content || !m_content->Document() || !m_content->Document()->Window())
        return E_FAIL;
    *p = m_content->Document()->Window();
    (*p)->AddRef();
    return S_OK;
}

} // namespace browser
