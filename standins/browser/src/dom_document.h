// The document of one page (top level or frame): its elements built from the
// scenario's page description (HTML, HEAD, TITLE and BODY first, as a parsed page
// has them), the DOM event dispatch, and the layout of the boxes in the view.
#pragma once

#include "dom_element.h"
#include "dom_window.h"
#include "notimpl.h"
#include "scenario.h"

#include "winlib/com_object.h"

#include <memory>
#include <string>
#include <vector>

namespace browser {

class CWebBrowser;

class CDocument : public winlib::ComObject<CDocument, NotImpl<IHTMLDocument2>, NotImpl<IHTMLDocument3>> {
public:
    CDocument(CWebBrowser* browser, std::string url, const PageDef* page);
    ~CDocument() override;
    static const winlib::InterfaceTable& InterfaceMap();

    // Builds the elements, their handlers and the page's timers.
    void Build();
    // The page is gone: timers stop, handlers go, frames shut down.
    void Close();
    bool IsClosed() const noexcept { return m_browser == nullptr; }

    CWebBrowser* Browser() const noexcept { return m_browser; }
    CHtmlWindow* Window() const noexcept { return m_window.get(); }
    const std::string& Url() const noexcept { return m_url; }
    const std::string& Title() const noexcept { return m_title; }
    // What the scenario says of the page; null for an empty document.
    const PageDef* Page() const noexcept { return m_page; }
    const std::vector<winlib::ComPtr<CElement>>& Elements() const noexcept { return m_elements; }
    CElement* Body() const;
    CElement* FindById(const std::string& id) const;
    CElement* HitTest(POINT point) const;
    std::vector<CElement*> Frames() const;
    void SetReadyState(const char* state);
    void SetActiveElement(CElement* element);
    // Inserts elements made by insertAdjacentHTML next to an existing one.
    void InsertElements(CElement* next, bool before, std::vector<winlib::ComPtr<CElement>> elements);
    // A script puts a new element at the end of the page (a control is created for an OBJECT).
    CElement* AppendElement(const ElementDef& def);
    // Places the boxes top to bottom in a view of that width.
    void Layout(int width);
    // Shared with the handler objects so a late call into a closed page does nothing.
    std::shared_ptr<CDocument*> Alive() const { return m_alive; }

    // DOM events: load, beforeunload, unload on the window; click, mousedown,
    // mouseup, mouseover, mouseout, mousemove on an element (bubbling to the document).
    void FireWindowEvent(const std::string& type);
    // Returns false when a handler set event.returnValue to false.
    bool FireElementEvent(CElement* target, const std::string& type, const MouseInfo& mouse);

    // IHTMLDocument2
    STDMETHODIMP get_all(IHTMLElementCollection** p) override;
    STDMETHODIMP get_body(IHTMLElement** p) override;
    STDMETHODIMP get_activeElement(IHTMLElement** p) override;
    STDMETHODIMP get_readyState(BSTR* p) override;
    STDMETHODIMP get_frames(IHTMLFramesCollection2** p) override;
    STDMETHODIMP get_title(BSTR* p) override;
    STDMETHODIMP get_URL(BSTR* p) override;
    STDMETHODIMP get_scripts(IHTMLElementCollection** p) override;
    STDMETHODIMP get_styleSheets(IHTMLStyleSheetsCollection** p) override;
    STDMETHODIMP get_parentWindow(IHTMLWindow2** p) override;
    STDMETHODIMP get_onclick(VARIANT* p) override;
    STDMETHODIMP put_onclick(VARIANT v) override;
    STDMETHODIMP get_onmouseover(VARIANT* p) override;
    STDMETHODIMP put_onmouseover(VARIANT v) override;
    STDMETHODIMP get_onmouseout(VARIANT* p) override;
    STDMETHODIMP put_onmouseout(VARIANT v) override;
    STDMETHODIMP get_onmousemove(VARIANT* p) override;
    STDMETHODIMP put_onmousemove(VARIANT v) override;
    STDMETHODIMP get_onmousedown(VARIANT* p) override;
    STDMETHODIMP put_onmousedown(VARIANT v) override;
    STDMETHODIMP get_onmouseup(VARIANT* p) override;
    STDMETHODIMP put_onmouseup(VARIANT v) override;
    // IHTMLDocument3
    STDMETHODIMP attachEvent(BSTR event, IDispatch* handler, VARIANT_BOOL* result) override;
    STDMETHODIMP detachEvent(BSTR event, IDispatch* handler) override;
    STDMETHODIMP getElementById(BSTR id, IHTMLElement** element) override;
    STDMETHODIMP get_documentElement(IHTMLElement** p) override;

private:
    CElement* MakeElement(const ElementDef& def);
    // The boxes placed again after the page changed, and the view repainted.
    void Relayout();
    HRESULT PutHandler(const char* name, const VARIANT& v);
    int WindowNumber() const;

    CWebBrowser* m_browser; // the browser showing this page; null once it is gone
    std::string m_url;
    std::string m_title;
    const PageDef* m_page;  // null: an empty document
    std::string m_readyState = "loading";
    winlib::ComPtr<CHtmlWindow> m_window;
    std::vector<winlib::ComPtr<CElement>> m_elements;
    winlib::ComPtr<CElement> m_active;
    CHandlerProps m_props;
    std::vector<std::pair<std::string, winlib::ComPtr<IDispatch>>> m_attached;
    std::shared_ptr<CDocument*> m_alive;
};

} // namespace browser
