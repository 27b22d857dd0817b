#include "dom_window.h"

#include "text_conversion.h"
#include "dom_document.h"
#include "page_script.h"
#include "transcript.h"
#include "web_browser.h"

namespace browser {

// IHTMLWindow2 derives from IHTMLFramesCollection2 and that from IDispatch, so one pointer answers
// all three. IHTMLWindow3 brings a second IDispatch base; the table settles on the IHTMLWindow2
// one.
const winlib::InterfaceTable& CHtmlWindow::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CHtmlWindow, IHTMLWindow2>(IID_IHTMLWindow2),
        winlib::InterfaceEntryOf<CHtmlWindow, IHTMLWindow2>(IID_IHTMLFramesCollection2),
        winlib::InterfaceEntryOf<CHtmlWindow, IHTMLWindow2>(IID_IDispatch),
        winlib::InterfaceEntryOf<CHtmlWindow, IHTMLWindow3>(IID_IHTMLWindow3),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

// Handing back the old event lets dispatches nest: the caller puts it back when its own dispatch
// ends.
winlib::ComPtr<CEventObj> CHtmlWindow::SwapEvent(winlib::ComPtr<CEventObj> event)
{
    winlib::ComPtr<CEventObj> previous = std::move(m_event);
    m_event = std::move(event);
    return previous;
}

// Returns a copy holding references, so a handler may attach or detach others while the caller
// walks the list. Names must match exactly, including the "on" prefix.
std::vector<winlib::ComPtr<IDispatch>> CHtmlWindow::Attached(const std::string& name) const
{
    std::vector<winlib::ComPtr<IDispatch>> result;
    for (const auto& entry : m_attached)
        if (entry.first == name)
            result.push_back(entry.second);
    return result;
}

// 0 stands for a window whose page or browser is gone.
int CHtmlWindow::WindowNumber() const
{
    return m_document && m_document->Browser() ? m_document->Browser()->WindowNumber() : 0;
}

HWND CHtmlWindow::TimerWindow() const
{
    return m_document && m_document->Browser() ? m_document->Browser()->View() : nullptr;
}

LONG CHtmlWindow::StartTimer(Timer timer)
{
    // Ids count up from 1 and are not reused when a timer ends, so a late clearTimeout can't hit a
    // newer timer.
    const LONG id = m_nextTimer++;
    const int ms = timer.ms;
    m_timers[id] = std::move(timer);
    // The view's timer id is the base plus ours: id 3 becomes 0x5003. A delay of 0 or less is
    // passed as 1. Without a view the entry is stored but no system timer is started.
    if (HWND view = TimerWindow())
        ::SetTimer(view, kTimerBase + id, static_cast<UINT>(ms > 0 ? ms : 1), nullptr);
    return id;
}

LONG CHtmlWindow::AddScenarioTimer(int ms, const ActionDef& action, bool interval)
{
    Timer timer;
    timer.ms = ms;
    timer.interval = interval;
    timer.scenario = true;
    timer.action = action;
    return StartTimer(std::move(timer));
}

// Shared by all four setTimeout and setInterval overloads; a window whose page is gone refuses new
// timers.
HRESULT CHtmlWindow::AddScriptTimer(const std::string& script, LONG msec, bool interval, LONG* timerID)
{
    if (!timerID)
        return E_POINTER;
    if (!m_document)
        return E_FAIL;
    Timer timer;
    timer.ms = msec;
    timer.interval = interval;
    timer.script = script;
    *timerID = StartTimer(std::move(timer));
    Note("timer", WindowNumber(),
         std::string(interval ? "setInterval" : "setTimeout") + " id=" + std::to_string(*timerID) + " " +
             std::to_string(msec) + "ms \"" + script + "\"");
    return S_OK;
}

// Clears timeouts and intervals alike, as both live in one map; method is only the name for the
// transcript. An unknown or finished id is accepted silently.
HRESULT CHtmlWindow::ClearTimer(LONG timerID, const char* method)
{
    auto it = m_timers.find(timerID);
    if (it == m_timers.end())
        return S_OK;
    Note("timer", WindowNumber(),
         std::string(method) + " id=" + std::to_string(timerID) +
             (it->second.scenario ? " (page timer)" : " \"" + it->second.script + "\""));
    if (HWND view = TimerWindow())
        ::KillTimer(view, kTimerBase + timerID);
    m_timers.erase(it);
    return S_OK;
}

void CHtmlWindow::OnTimer(UINT_PTR viewTimerId)
{
    // Undoes the offset from StartTimer: 0x5003 gives id 3. KillTimer doesn't remove a WM_TIMER
    // already posted, so an id no longer in the map is ignored.
    const LONG id = static_cast<LONG>(viewTimerId - kTimerBase);
    auto it = m_timers.find(id);
    if (it == m_timers.end() || !m_document)
        return;
    // Works on a copy, because the script may clear this very timer and erase the map entry.
    Timer timer = it->second;
    // A system timer repeats until killed, so a one-shot is stopped and erased before its script
    // runs. It can't fire again if the script pumps messages, for example in a message box.
    if (!timer.interval) {
        if (HWND view = TimerWindow())
            ::KillTimer(view, viewTimerId);
        m_timers.erase(it);
    }
    // The script may close the page. This reference keeps the document, and with it this window,
    // alive until the event is restored below.
    winlib::ComPtr<CDocument> keep(m_document);
    // Timer callbacks run with no current event.
    winlib::ComPtr<CEventObj> previous = SwapEvent(nullptr);
    Note("dom", WindowNumber(), "timer id=" + std::to_string(id) + " fires " + m_document->Browser()->Describe());
    if (timer.scenario)
        CPageScript::Run(*m_document, timer.action);
    else
        CPageScript::RunScriptText(*m_document, timer.script);
    SwapEvent(previous);
}

void CHtmlWindow::Close()
{
    // Must come before m_document is cleared, since TimerWindow finds the view through it.
    if (HWND view = TimerWindow())
        for (const auto& timer : m_timers)
            ::KillTimer(view, kTimerBase + timer.first);
    m_timers.clear();
    m_attached.clear();
    m_props.Clear();
    m_event.reset();
    m_document = nullptr;
}

// Gives the caller its own reference; a null window yields a null result and E_FAIL.
HRESULT CHtmlWindow::ReturnWindow(CHtmlWindow* window, IHTMLWindow2** p)
{
    if (!p)
        return E_POINTER;
    *p = window;
    if (!window)
        return E_FAIL;
    window->AddRef();
    return S_OK;
}

// --- frames ---

STDMETHODIMP CHtmlWindow::item(VARIANT* index, VARIANT* result)
{
    if (!index || !result)
        return E_POINTER;
    ::VariantInit(result);
    if (!m_document)
        return E_FAIL;
    const std::vector<CElement*> frames = m_document->Frames();
    CElement* found = nullptr;
    // A string is looked up as a frame name, even if it holds digits; other types are converted to
    // a zero-based index. With two frames, 0 and 1 are valid, while 2 or -1 finds nothing.
    if (index->vt == VT_BSTR) {
        const std::string name = VariantText(index);
        for (CElement* frame : frames)
            if (frame->ContentBrowser() && frame->ContentBrowser()->Name() == name)
                found = frame;
    } else {
        VARIANT number;
        ::VariantInit(&number);
        if (SUCCEEDED(::VariantChangeType(&number, index, 0, VT_I4)) && number.lVal >= 0 &&
            number.lVal < static_cast<LONG>(frames.size()))
            found = frames[static_cast<std::size_t>(number.lVal)];
    }
    // A frame counts only once it has a browser with a document, as the result is that document's
    // window.
    if (!found || !found->ContentBrowser() || !found->ContentBrowser()->Document())
        return E_INVALIDARG;
    result->vt = VT_DISPATCH;
    // The cast selects the same IDispatch base that InterfaceMap answers with.
    result->pdispVal = static_cast<IHTMLWindow2*>(found->ContentBrowser()->Document()->Window());
    result->pdispVal->AddRef();
    return S_OK;
}

STDMETHODIMP CHtmlWindow::get_length(LONG* p)
{
    if (!p)
        return E_POINTER;
    *p = m_document ? static_cast<LONG>(m_document->Frames().size()) : 0;
    return S_OK;
}

// The window is its own frames collection, so it returns itself.
STDMETHODIMP CHtmlWindow::get_frames(IHTMLFramesCollection2** p)
{
    if (!p)
        return E_POINTER;
    *p = static_cast<IHTMLWindow2*>(this);
    AddRef();
    return S_OK;
}

// --- IHTMLWindow2 ---

STDMETHODIMP CHtmlWindow::get_event(IHTMLEventObj** p)
{
    if (!p)
        return E_POINTER;
    *p = m_event.get();
    if (*p)
        (*p)->AddRef();
    // Outside a dispatch the event is null, and that is still S_OK.
    return S_OK;
}

STDMETHODIMP CHtmlWindow::get_document(IHTMLDocument2** p)
{
    if (!p)
        return E_POINTER;
    *p = m_document;
    if (!m_document)
        return E_FAIL;
    m_document->AddRef();
    return S_OK;
}

STDMETHODIMP CHtmlWindow::get_name(BSTR* p)
{
    return ReturnBstr(m_document && m_document->Browser() ? m_document->Browser()->Name() : std::string(), p);
}

STDMETHODIMP CHtmlWindow::put_name(BSTR v)
{
    if (!m_document || !m_document->Browser())
        return E_FAIL;
    m_document->Browser()->SetName(Narrow(v ? v : L""));
    return S_OK;
}

STDMETHODIMP CHtmlWindow::get_parent(IHTMLWindow2** p)
{
    if (!m_document || !m_document->Browser())
        return ReturnWindow(nullptr, p);
    CWebBrowser* parent = m_document->Browser()->Parent();
    // A page without a parent is its own parent, so script that climbs until parent equals self
    // comes to an end.
    if (!parent || !parent->Document())
        return ReturnWindow(this, p);
    return ReturnWindow(parent->Document()->Window(), p);
}

STDMETHODIMP CHtmlWindow::get_top(IHTMLWindow2** p)
{
    if (!m_document || !m_document->Browser())
        return ReturnWindow(nullptr, p);
    CWebBrowser* top = m_document->Browser()->Top();
    // Falls back to this window when the top browser has no document yet.
    return ReturnWindow(top && top->Document() ? top->Document()->Window() : this, p);
}

STDMETHODIMP CHtmlWindow::get_self(IHTMLWindow2** p) { return ReturnWindow(this, p); }
STDMETHODIMP CHtmlWindow::get_window(IHTMLWindow2** p) { return ReturnWindow(this, p); }

STDMETHODIMP CHtmlWindow::setTimeout(BSTR expression, LONG msec, VARIANT*, LONG* timerID)
{
    return AddScriptTimer(Narrow(expression ? expression : L""), msec, false, timerID);
}

STDMETHODIMP CHtmlWindow::clearTimeout(LONG timerID) { return ClearTimer(timerID, "clearTimeout"); }

STDMETHODIMP CHtmlWindow::setInterval(BSTR expression, LONG msec, VARIANT*, LONG* timerID)
{
    return AddScriptTimer(Narrow(expression ? expression : L""), msec, true, timerID);
}

STDMETHODIMP CHtmlWindow::clearInterval(LONG timerID) { return ClearTimer(timerID, "clearInterval"); }

STDMETHODIMP CHtmlWindow::get_onload(VARIANT* p) { return m_props.Get("onload", p); }
STDMETHODIMP CHtmlWindow::get_onunload(VARIANT* p) { return m_props.Get("onunload", p); }
STDMETHODIMP CHtmlWindow::get_onbeforeunload(VARIANT* p) { return m_props.Get("onbeforeunload", p); }

// --- IHTMLWindow3 ---

STDMETHODIMP CHtmlWindow::attachEvent(BSTR event, IDispatch* handler, VARIANT_BOOL* result)
{
    // The result is optional; when given, it reads false on every failure path.
    if (result)
        *result = VARIANT_FALSE;
    if (!event || !handler)
        return E_INVALIDARG;
    if (!m_document)
        return E_FAIL;
    const std::string name = Narrow(event);
    // Duplicates are not filtered: a handler attached twice is listed twice, and each detachEvent
    // removes one entry.
    m_attached.emplace_back(name, winlib::ComPtr<IDispatch>(handler));
    Note("attach", WindowNumber(), "window.attachEvent " + name + " " + m_document->Browser()->Describe());
    if (result)
        *result = VARIANT_TRUE;
    return S_OK;
}

STDMETHODIMP CHtmlWindow::detachEvent(BSTR event, IDispatch* handler)
{
    const std::string name = Narrow(event ? event : L"");
    for (auto it = m_attached.begin(); it != m_attached.end(); ++it) {
        if (it->first == name && it->second.get() == handler) {
            winlib::ComPtr<IDispatch> keep = it->second; // released after the list is consistent
            m_attached.erase(it);
            Note("attach", WindowNumber(), "window.detachEvent " + name);
            return S_OK;
        }
    }
    // Detaching a handler that was never attached is not an error.
    return S_OK;
}

// The IHTMLWindow3 forms take the script as a VARIANT and use its text; the language is ignored.
STDMETHODIMP CHtmlWindow::setTimeout(VARIANT* expression, LONG msec, VARIANT* language, LONG* timerID)
{
    (void)language;
    return AddScriptTimer(VariantText(expression), msec, false, timerID);
}

STDMETHODIMP CHtmlWindow::setInterval(VARIANT* expression, LONG msec, VARIANT* language, LONG* timerID)
{
    (void)language;
    return AddScriptTimer(VariantText(expression), msec, true, timerID);
}

} // namespace browser
