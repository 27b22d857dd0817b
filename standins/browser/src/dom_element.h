// One element of a page. The element answers IHTMLElement and the interface of its
// tag (anchor, input, object, embed, marquee, script, background sound, meta,
// image, frame); it is drawn as a labelled box in its view.
#pragma once

#include "dom_style.h"
#include "handler_props.h"
#include "notimpl.h"
#include "scenario.h"

#include "winlib/com_object.h"

#include <string>

namespace browser {

class CDocument;
class CWebBrowser;

class CElement
    : public winlib::ComObject<CElement, NotImpl<IHTMLElement>, NotImpl<IHTMLAnchorElement>,
                               NotImpl<IHTMLInputElement>, NotImpl<IHTMLObjectElement>, NotImpl<IHTMLEmbedElement>,
                               NotImpl<IHTMLMarqueeElement>, NotImpl<IHTMLScriptElement>, NotImpl<IHTMLBGsound>,
                               NotImpl<IHTMLMetaElement>, NotImpl<IHTMLImgElement>, NotImpl<IHTMLFrameBase>,
                               NotImpl<IHTMLFrameBase2>> {
public:
    CElement(CDocument* document, ElementDef definition);
    ~CElement() override;
    static const winlib::InterfaceTable& InterfaceMap();

    // Only the interfaces of this element's tag are answered.
    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override;

    const std::string& Tag() const noexcept { return m_def.tag; }
    const std::string& Id() const noexcept { return m_id; }
    std::string Attribute(const std::string& name) const { return m_def.Attribute(name); }
    const ElementDef& Definition() const noexcept { return m_def; }
    std::string Label() const;
    bool IsFrame() const noexcept { return m_def.tag == "FRAME" || m_def.tag == "IFRAME"; }
    // Drawn in the view (structure and head elements are not).
    bool IsDrawn() const;
    bool IsHidden() const { return m_style && m_style->Hidden(); }
    const RECT& Box() const noexcept { return m_box; }
    void SetBox(const RECT& box) noexcept { m_box = box; }
    // Default size of the box for the tag, or the width= and height= attributes.
    SIZE BoxSize() const;

    CHandlerProps& Props() noexcept { return m_props; }
    CWebBrowser* ContentBrowser() const noexcept { return m_content.get(); }
    void SetContentBrowser(CWebBrowser* browser);
    // Creates the control of an OBJECT element (its classid) and sites it.
    void CreateControl();
    // An OBJECT whose control is not running but has a code base (or code) to fetch it
    // from: the browser asks the user whether to install it.
    bool WantsInstall() const;
    void StyleChanged(const std::string& property, const std::string& value);
    // The page is gone: drop handlers, control and frame.
    void Close();

    // IHTMLElement
    STDMETHODIMP get_tagName(BSTR* p) override;
    STDMETHODIMP get_id(BSTR* p) override;
    STDMETHODIMP put_id(BSTR v) override;
    STDMETHODIMP get_style(IHTMLStyle** p) override;
    STDMETHODIMP get_parentElement(IHTMLElement** p) override;
    STDMETHODIMP get_document(IDispatch** p) override;
    STDMETHODIMP get_innerText(BSTR* p) override;
    STDMETHODIMP get_className(BSTR* p) override;
    STDMETHODIMP getAttribute(BSTR name, LONG flags, VARIANT* value) override;
    STDMETHODIMP insertAdjacentHTML(BSTR where, BSTR html) override;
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

    // Attributes shared by several tag interfaces (same signature, one answer).
    STDMETHODIMP get_href(BSTR* p) override;
    STDMETHODIMP get_target(BSTR* p) override;
    STDMETHODIMP get_name(BSTR* p) override;
    STDMETHODIMP get_type(BSTR* p) override;
    STDMETHODIMP get_value(BSTR* p) override;
    STDMETHODIMP get_src(BSTR* p) override;
    STDMETHODIMP get_text(BSTR* p) override;

    // IHTMLObjectElement, IHTMLEmbedElement
    STDMETHODIMP get_object(IDispatch** p) override;
    STDMETHODIMP get_classid(BSTR* p) override;
    STDMETHODIMP get_codeBase(BSTR* p) override;
    STDMETHODIMP get_code(BSTR* p) override;
    STDMETHODIMP get_width(VARIANT* p) override;
    STDMETHODIMP get_height(VARIANT* p) override;
    STDMETHODIMP get_readyState(LONG* p) override;
    STDMETHODIMP get_hidden(BSTR* p) override;
    STDMETHODIMP get_pluginspage(BSTR* p) override;

    // IHTMLMarqueeElement
    STDMETHODIMP start() override;
    STDMETHODIMP stop() override;

    // IHTMLMetaElement
    STDMETHODIMP get_httpEquiv(BSTR* p) override;
    STDMETHODIMP get_content(BSTR* p) override;

    // IHTMLImgElement
    STDMETHODIMP get_dynsrc(BSTR* p) override;
    STDMETHODIMP put_dynsrc(BSTR v) override;
    STDMETHODIMP get_mimeType(BSTR* p) override;
    STDMETHODIMP get_width(LONG* p) override;
    STDMETHODIMP get_height(LONG* p) override;

    // IHTMLFrameBase2
    STDMETHODIMP get_contentWindow(IHTMLWindow2** p) override;

private:
    HRESULT AttributeOut(const char* name, BSTR* p) const;
    HRESULT SizeOut(const char* name, VARIANT* p) const;
    void Record(const std::string& text) const;

    CDocument* m_document; // owns this element; null once the page is gone
    ElementDef m_def;
    std::string m_id;
    std::string m_dynsrc;
    winlib::ComPtr<CStyle> m_style;
    CHandlerProps m_props;
    RECT m_box{};
    winlib::ComPtr<CWebBrowser> m_content;  // FRAME, IFRAME
    winlib::ComPtr<IUnknown> m_control;     // OBJECT
    winlib::ComPtr<IOleClientSite> m_site;  // the control's site
    bool m_marqueeRunning = true;
};

} // namespace browser
