// The window object of a page: window.event during dispatch, attachEvent for load,
// beforeunload and unload, the page's timers, its name, its frames.
#pragma once

#include "dom_event.h"
#include "handler_props.h"
#include "notimpl.h"
#include "scenario.h"

#include "winlib/com_object.h"

#include <map>
#include <string>
#include <vector>

namespace browser {

class CDocument;

class CHtmlWindow : public winlib::ComObject<CHtmlWindow, NotImpl<IHTMLWindow2>, NotImpl<IHTMLWindow3>> {
public:
    explicit CHtmlWindow(CDocument* document) : m_document(document) {}
    static const winlib::InterfaceTable& InterfaceMap();

    CEventObj* Event() const noexcept { return m_event.get(); }
    // Makes event current for one dispatch; returns the previous one to restore.
    winlib::ComPtr<CEventObj> SwapEvent(winlib::ComPtr<CEventObj> event);
    // Handlers given with attachEvent for "onload" etc., in the order attached.
    std::vector<winlib::ComPtr<IDispatch>> Attached(const std::string& name) const;
    CHandlerProps& Props() noexcept { return m_props; }

    // A page timer (`on timer=MS`): runs the actions once after ms, with no event.
    LONG AddScenarioTimer(int ms, const ActionDef& action, bool interval);
    // WM_TIMER of the view for one of this window's timers.
    void OnTimer(UINT_PTR viewTimerId);
    // Stops every timer; the page is gone.
    void Close();

    static const UINT_PTR kTimerBase = 0x5000;

    // IHTMLFramesCollection2
    STDMETHODIMP item(VARIANT* index, VARIANT* result) override;
    STDMETHODIMP get_length(LONG* p) override;
    // IHTMLWindow2
    STDMETHODIMP get_frames(IHTMLFramesCollection2** p) override;
    STDMETHODIMP get_event(IHTMLEventObj** p) override;
    STDMETHODIMP get_document(IHTMLDocument2** p) override;
    STDMETHODIMP get_name(BSTR* p) override;
    STDMETHODIMP put_name(BSTR v) override;
    STDMETHODIMP get_parent(IHTMLWindow2** p) override;
    STDMETHODIMP get_top(IHTMLWindow2** p) override;
    STDMETHODIMP get_self(IHTMLWindow2** p) override;
    STDMETHODIMP get_window(IHTMLWindow2** p) override;
    STDMETHODIMP setTimeout(BSTR expression, LONG msec, VARIANT* language, LONG* timerID) override;
    STDMETHODIMP clearTimeout(LONG timerID) override;
    STDMETHODIMP setInterval(BSTR expression, LONG msec, VARIANT* language, LONG* timerID) override;
    STDMETHODIMP clearInterval(LONG timerID) override;
    STDMETHODIMP get_onload(VARIANT* p) override;
    STDMETHODIMP get_onunload(VARIANT* p) override;
    STDMETHODIMP get_onbeforeunload(VARIANT* p) override;
    // IHTMLWindow3
    STDMETHODIMP attachEvent(BSTR event, IDispatch* handler, VARIANT_BOOL* result) override;
    STDMETHODIMP detachEvent(BSTR event, IDispatch* handler) override;
    STDMETHODIMP setTimeout(VARIANT* expression, LONG msec, VARIANT* language, LONG* timerID) override;
    STDMETHODIMP setInterval(VARIANT* expression, LONG msec, VARIANT* language, LONG* timerID) override;

private:
    struct Timer {
        bool interval = false;
        int ms = 0;
        std::string script;          // a script given by setTimeout/setInterval
        bool scenario = false;       // else the scenario's action
        ActionDef action;
    };
    HRESULT AddScriptTimer(const std::string& script, LONG msec, bool interval, LONG* timerID);
    HRESULT ClearTimer(LONG timerID, const char* method);
    LONG StartTimer(Timer timer);
    HWND TimerWindow() const;
    int WindowNumber() const;
    HRESULT ReturnWindow(CHtmlWindow* window, IHTMLWindow2** p);

    CDocument* m_document; // owns this object; null once the page is gone
    winlib::ComPtr<CEventObj> m_event;
    std::vector<std::pair<std::string, winlib::ComPtr<IDispatch>>> m_attached;
    CHandlerProps m_props;
    std::map<LONG, Timer> m_timers;
    LONG m_nextTimer = 1;
};

} // namespace browser
