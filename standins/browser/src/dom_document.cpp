#include "dom_document.h"

#include "text_conversion.h"
#include "dom_collection.h"
#include "dom_style_sheet.h"
#include "scenario_handler.h"
#include "transcript.h"
#include "web_browser.h"

#include <algorithm>
#include <iterator>

namespace browser {

namespace {

// Property handlers (element.onclick...) run first, then those given to
// attachEvent, in the order attached.
void InvokeAll(IDispatch* property, const std::vector<winlib::ComPtr<IDispatch>>& attached, CEventObj* event)
{
    // The property handler gets no argument and has to read the window's current event, whereas
    // attached handlers receive the event object as a parameter.
    InvokeHandler(property, nullptr);
    for (const auto& handler : attached)
        InvokeHandler(handler.get(), static_cast<IHTMLEventObj*>(event));
}

} // namespace

// The cell behind m_alive is filled with this pointer once and nulled by Close or the destructor.
// Whoever shares the cell can test it without keeping the document alive.
CDocument::CDocument(CWebBrowser* browser, std::string url, const PageDef* page)
    : m_browser(browser), m_url(std::move(url)), m_page(page), m_alive(std::make_shared<CDocument*>(this))
{
    m_window = winlib::MakeComObject<CHtmlWindow>(this);
    if (page)
        m_title = page->title;
}

CDocument::~CDocument()
{
    *m_alive = nullptr;
}

// Both base interfaces derive from IDispatch, so the table has to name the branch that answers for
// it: IHTMLDocument2.
const winlib::InterfaceTable& CDocument::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CDocument, IHTMLDocument2>(IID_IHTMLDocument2),
        winlib::InterfaceEntryOf<CDocument, IHTMLDocument2>(IID_IHTMLDocument),
        winlib::InterfaceEntryOf<CDocument, IHTMLDocument2>(IID_IDispatch),
        winlib::InterfaceEntryOf<CDocument, IHTMLDocument3>(IID_IHTMLDocument3),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

void CDocument::Build()
{
    for (const char* tag : {"HTML", "HEAD", "TITLE", "BODY"}) {
        ElementDef def;
        def.tag = tag;
        m_elements.push_back(winlib::MakeComObject<CElement>(this, def));
    }
    if (!m_page)
        return;
    for (const ElementDef& def : m_page->elements)
        MakeElement(def);
    // The page's handlers become the on... properties of the window, the document or
    // the element, one handler object per property holding its actions in order.
    for (const HandlerDef& handler : m_page->handlers) {
        if (handler.event == "timer") {
            const LONG id = m_window->AddScenarioTimer(handler.timerMs, handler.action, handler.interval);
            Note("timer", WindowNumber(), std::string(handler.interval ? "page interval" : "page timer") + " id=" +
                                              std::to_string(id) + " " + std::to_string(handler.timerMs) + "ms");
            continue;
        }
        const std::string property = "on" + handler.event;
        CHandlerProps* props;
        if (handler.event == "load" || handler.event == "beforeunload" || handler.event == "unload") {
            props = &m_window->Props();
        } else if (handler.elementId.empty()) {
            props = &m_props;
        } else {
            CElement* element = FindById(handler.elementId);
            if (!element) {
                Note("error", WindowNumber(), "page " + m_url + ": no element #" + handler.elementId + " for 'on " +
                                                  handler.event + "' (line " + std::to_string(handler.action.line) + ")");
                continue;
            }
            props = &element->Props();
        }
        winlib::ComPtr<CScenarioHandler> object;
        if (IDispatch* existing = props->Handler(property))
            object = static_cast<CScenarioHandler*>(existing); // only ever set by this loop so far
        else
            object = winlib::MakeComObject<CScenarioHandler>(m_alive);
        object->Add(handler.action);
        props->Set(property, object.get());
    }
}

// A second call returns at once because m_browser is null by then. It is cleared only after the
// window and the elements are closed, so code that runs during their teardown still finds the
// browser through the document.
void CDocument::Close()
{
    if (!m_browser)
        return;
    m_window->Close();
    for (const auto& element : m_elements)
        element->Close();
    m_props.Clear();
    m_attached.clear();
    m_active.reset();
    m_browser = nullptr;
    *m_alive = nullptr;
}

// Gives 0 once the page is closed, so that notes can still be written then.
int CDocument::WindowNumber() const { return m_browser ? m_browser->WindowNumber() : 0; }

// Index 3 is where Build puts BODY; before Build has run the result is null.
CElement* CDocument::Body() const { return m_elements.size() > 3 ? m_elements[3].get() : nullptr; }

// When ids repeat, the first element in document order wins.
CElement* CDocument::FindById(const std::string& id) const
{
    for (const auto& element : m_elements)
        if (element->Id() == id)
            return element.get();
    return nullptr;
}

CElement* CDocument::HitTest(POINT point) const
{
    // The backward walk lets the later element win where boxes overlap. PtInRect leaves out the
    // right and bottom edges, and a point in no visible box, such as one in a margin, counts as
    // BODY.
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        CElement* element = it->get();
        if (element->IsDrawn() && !element->IsHidden() && ::PtInRect(&element->Box(), point))
            return element;
    }
    return Body();
}

std::vector<CElement*> CDocument::Frames() const
{
    std::vector<CElement*> frames;
    for (const auto& element : m_elements)
        if (element->IsFrame())
            frames.push_back(element.get());
    return frames;
}

void CDocument::SetReadyState(const char* state) { m_readyState = state; }

// Takes a reference to the element; with null, get_activeElement answers BODY again.
void CDocument::SetActiveElement(CElement* element) { m_active = element; }

void CDocument::InsertElements(CElement* next, bool before, std::vector<winlib::ComPtr<CElement>> elements)
{
    auto it = std::find_if(m_elements.begin(), m_elements.end(), [&](const auto& e) { return e.get() == next; });
    if (it == m_elements.end())
        return;
    if (!before)
        ++it;
    m_elements.insert(it, elements.begin(), elements.end());
    Relayout();
}

CElement* CDocument::AppendElement(const ElementDef& def)
{
    CElement* element = MakeElement(def);
    Relayout();
    return element;
}

CElement* CDocument::MakeElement(const ElementDef& def)
{
    winlib::ComPtr<CElement> element = winlib::MakeComObject<CElement>(this, def);
    m_elements.push_back(element);
    if (def.tag == "OBJECT")
        element->CreateControl();
    return element.get();
}

void CDocument::Relayout()
{
    if (!m_browser || !m_browser->View())
        return;
    RECT client{};
    ::GetClientRect(m_browser->View(), &client);
    Layout(client.right);
    ::InvalidateRect(m_browser->View(), nullptr, TRUE);
}

void CDocument::Layout(int width)
{
    const int margin = 8;
    int x = margin, y = margin, rowHeight = 0;
    for (const auto& element : m_elements) {
        if (!element->IsDrawn())
            continue;
        const SIZE size = element->BoxSize();
        // In a view 600 wide, boxes of 200 start at x 8 and 216; a third at 424 would end at 624,
        // past 592, so it wraps to x 8 and, after a row 24 high, to y 40. The first test keeps a
        // box wider than the view from leaving an empty row above it.
        if (x > margin && x + size.cx > width - margin) {
            x = margin;
            y += rowHeight + margin;
            rowHeight = 0;
        }
        element->SetBox(RECT{x, y, x + size.cx, y + size.cy});
        x += size.cx + margin;
        // The tallest box of a row decides where the next row starts.
        rowHeight = std::max<int>(rowHeight, size.cy);
    }
}

void CDocument::FireWindowEvent(const std::string& type)
{
    if (!m_browser)
        return;
    // A handler may close the page or release the last outside reference to it. These local
    // references keep the document and the window valid until the previous event is restored.
    winlib::ComPtr<CDocument> keep(this);
    winlib::ComPtr<CHtmlWindow> window = m_window;
    winlib::ComPtr<CEventObj> event = winlib::MakeComObject<CEventObj>(type, nullptr, MouseInfo{});
    Note("dom", WindowNumber(), type + " " + m_browser->Describe() + " " + m_url);
    // Events can nest: a handler that causes another event finds its own event current again once
    // the inner one is done.
    winlib::ComPtr<CEventObj> previous = window->SwapEvent(event);
    const std::string name = "on" + type;
    InvokeAll(window->Props().Handler(name), window->Attached(name), event.get());
    window->SwapEvent(previous);
}

// A closed page or a null target gives true, the same answer as an event that no handler refused.
bool CDocument::FireElementEvent(CElement* target, const std::string& type, const MouseInfo& mouse)
{
    if (!m_browser || !target)
        return true;
    winlib::ComPtr<CDocument> keep(this);
    winlib::ComPtr<CElement> keepTarget(target);
    winlib::ComPtr<CHtmlWindow> window = m_window;
    winlib::ComPtr<CEventObj> event = winlib::MakeComObject<CEventObj>(type, target, mouse);
    if (type != "mousemove")
        Note("dom", WindowNumber(), type + " " + target->Label() + " " + m_browser->Describe() + event->Modifiers());
    winlib::ComPtr<CEventObj> previous = window->SwapEvent(event);
    const std::string name = "on" + type;
    InvokeHandler(target->Props().Handler(name), nullptr);
    // The browser is tested again because the element's own handler may have closed the page, and
    // then the document's handlers must not run.
    if (!event->CancelBubble() && m_browser) {
        // Matches are copied with references before any handler runs, so a handler can attach or
        // detach others without invalidating the loop. One detached meanwhile still runs for this
        // event.
        std::vector<winlib::ComPtr<IDispatch>> attached;
        for (const auto& entry : m_attached)
            if (entry.first == name)
                attached.push_back(entry.second);
        InvokeAll(m_props.Handler(name), attached, event.get());
    }
    window->SwapEvent(previous);
    return !event->ReturnValueFalse();
}

// --- IHTMLDocument2 ---

STDMETHODIMP CDocument::get_all(IHTMLElementCollection** p)
{
    if (!p)
        return E_POINTER;
    *p = nullptr;
    winlib::ComPtr<CElementCollection> all = winlib::MakeComObject<CElementCollection>(m_elements);
    if (!all)
        return E_OUTOFMEMORY;
    *p = all.detach();
    return S_OK;
}

STDMETHODIMP CDocument::get_body(IHTMLElement** p)
{
    if (!p)
        return E_POINTER;
    *p = Body();
    if (*p)
        (*p)->AddRef();
    return S_OK;
}

STDMETHODIMP CDocument::get_activeElement(IHTMLElement** p)
{
    if (!p)
        return E_POINTER;
    *p = m_active ? m_active.get() : Body();
    if (*p)
        (*p)->AddRef();
    return S_OK;
}

STDMETHODIMP CDocument::get_readyState(BSTR* p) { return ReturnBstr(m_readyState, p); }

STDMETHODIMP CDocument::get_frames(IHTMLFramesCollection2** p) { return m_window->get_frames(p); }

STDMETHODIMP CDocument::get_title(BSTR* p) { return ReturnBstr(m_title, p); }

STDMETHODIMP CDocument::get_URL(BSTR* p) { return ReturnBstr(m_url, p); }

STDMETHODIMP CDocument::get_scripts(IHTMLElementCollection** p)
{
    if (!p)
        return E_POINTER;
    std::vector<winlib::ComPtr<CElement>> scripts;
    std::copy_if(m_elements.begin(), m_elements.end(), std::back_inserter(scripts),
                 [](const winlib::ComPtr<CElement>& element) { return element->Tag() == "SCRIPT"; });
    winlib::ComPtr<CElementCollection> collection = winlib::MakeComObject<CElementCollection>(std::move(scripts));
    *p = collection ? static_cast<IHTMLElementCollection*>(collection.detach()) : nullptr;
    return *p ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CDocument::get_styleSheets(IHTMLStyleSheetsCollection** p)
{
    if (!p)
        return E_POINTER;
    winlib::ComPtr<CStyleSheetList> sheets = CStyleSheetList::OfPage(m_url, m_elements);
    *p = sheets ? static_cast<IHTMLStyleSheetsCollection*>(sheets.detach()) : nullptr;
    return *p ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CDocument::get_parentWindow(IHTMLWindow2** p)
{
    if (!p)
        return E_POINTER;
    *p = m_window.get();
    (*p)->AddRef();
    return S_OK;
}

// Null and empty variants are noted as a removal; the value itself goes to the property store
// unchanged in each case.
HRESULT CDocument::PutHandler(const char* name, const VARIANT& v)
{
    Note("dom", WindowNumber(),
         std::string("document.") + name + (v.vt == VT_NULL || v.vt == VT_EMPTY ? " removed" : " set"));
    return m_props.Put(name, v);
}

// The member name is turned into the property key, so put_onclick stores under "onclick", the key
// that FireElementEvent forms from "on" and "click".
#define BROWSER_DOCUMENT_HANDLER(name)                                                   \
    STDMETHODIMP CDocument::get_##name(VARIANT* p) { return m_props.Get(#name, p); }      \
    STDMETHODIMP CDocument::put_##name(VARIANT v) { return PutHandler(#name, v); }
BROWSER_DOCUMENT_HANDLER(onclick)
BROWSER_DOCUMENT_HANDLER(onmouseover)
BROWSER_DOCUMENT_HANDLER(onmouseout)
BROWSER_DOCUMENT_HANDLER(onmousemove)
BROWSER_DOCUMENT_HANDLER(onmousedown)
BROWSER_DOCUMENT_HANDLER(onmouseup)
#undef BROWSER_DOCUMENT_HANDLER

// --- IHTMLDocument3 ---

STDMETHODIMP CDocument::attachEvent(BSTR event, IDispatch* handler, VARIANT_BOOL* result)
{
    // Preset to false so that each early return below reports failure through the result as well.
    if (result)
        *result = VARIANT_FALSE;
    if (!event || !handler)
        return E_INVALIDARG;
    if (!m_browser)
        return E_FAIL;
    const std::string name = Narrow(event);
    // The name is stored as given and compared exactly with "on" plus the type, so "onclick" is
    // met by a click and "click" is not. A handler attached twice is stored twice and runs twice.
    m_attached.emplace_back(name, winlib::ComPtr<IDispatch>(handler));
    Note("attach", WindowNumber(), "document.attachEvent " + name + " " + m_browser->Describe());
    if (result)
        *result = VARIANT_TRUE;
    return S_OK;
}

STDMETHODIMP CDocument::detachEvent(BSTR event, IDispatch* handler)
{
    const std::string name = Narrow(event ? event : L"");
    for (auto it = m_attached.begin(); it != m_attached.end(); ++it) {
        // Handlers are compared by interface pointer, so the caller must pass the same pointer it
        // attached. One entry goes per call, and finding none is also S_OK.
        if (it->first == name && it->second.get() == handler) {
            // This extra reference outlives the erase, so the handler cannot be destroyed while
            // the vector is still being changed.
            winlib::ComPtr<IDispatch> keep = it->second;
            m_attached.erase(it);
            Note("attach", WindowNumber(), "document.detachEvent " + name);
            return S_OK;
        }
    }
    return S_OK;
}

STDMETHODIMP CDocument::getElementById(BSTR id, IHTMLElement** element)
{
    if (!element)
        return E_POINTER;
    *element = FindById(Narrow(id ? id : L""));
    if (*element)
        (*element)->AddRef();
    return S_OK;
}

STDMETHODIMP CDocument::get_documentElement(IHTMLElement** p)
{
    if (!p)
        return E_POINTER;
    *p = m_elements.empty() ? nullptr : m_elements[0].get();
    if (*p)
        (*p)->AddRef();
    return S_OK;
}

} // namespace browser
