// window.event while a DOM event is dispatched.
#pragma once

#include "notimpl.h"

#include "winlib/com_object.h"

#include <string>

namespace browser {

class CElement;

// Mouse data copied into the event; the defaults describe an event with no mouse message behind
// it.
struct MouseInfo {
    LONG x = 0, y = 0;             // in the view
    LONG screenX = 0, screenY = 0;
    LONG button = 0;               // 1 left
    int keys = -1;                 // MK_CONTROL, MK_SHIFT of the mouse message; -1: read the keyboard
};

// Reference counted, so a handler that keeps the event object can still read it after the dispatch
// has ended.
class CEventObj : public winlib::ComObject<CEventObj, NotImpl<IHTMLEventObj>> {
public:
    CEventObj(std::string type, CElement* source, const MouseInfo& mouse);
    static const winlib::InterfaceTable& InterfaceMap();

    const std::string& Type() const noexcept { return m_type; }
    // True only after a handler assigned a false value; an event whose returnValue was never set
    // reports false here.
    bool ReturnValueFalse() const noexcept { return m_returnFalse; }
    bool CancelBubble() const noexcept { return m_cancelBubble; }
    // " ctrl", " shift" for the transcript.
    std::string Modifiers() const { return std::string(m_ctrl ? " ctrl" : "") + (m_shift ? " shift" : ""); }

    STDMETHODIMP get_type(BSTR* p) override;
    STDMETHODIMP get_srcElement(IHTMLElement** p) override;
    STDMETHODIMP get_returnValue(VARIANT* p) override;
    STDMETHODIMP put_returnValue(VARIANT v) override;
    STDMETHODIMP get_cancelBubble(VARIANT_BOOL* p) override;
    STDMETHODIMP put_cancelBubble(VARIANT_BOOL v) override;
    STDMETHODIMP get_ctrlKey(VARIANT_BOOL* p) override;
    STDMETHODIMP get_shiftKey(VARIANT_BOOL* p) override;
    STDMETHODIMP get_altKey(VARIANT_BOOL* p) override;
    STDMETHODIMP get_button(LONG* p) override;
    STDMETHODIMP get_clientX(LONG* p) override;
    STDMETHODIMP get_clientY(LONG* p) override;
    STDMETHODIMP get_x(LONG* p) override;
    STDMETHODIMP get_y(LONG* p) override;
    STDMETHODIMP get_screenX(LONG* p) override;
    STDMETHODIMP get_screenY(LONG* p) override;
    STDMETHODIMP get_keyCode(LONG* p) override;

private:
    std::string m_type;
    // Holds a reference, so the source element outlives the event even if a handler drops it from
    // elsewhere.
    winlib::ComPtr<IHTMLElement> m_source;
    MouseInfo m_mouse;
    // Sampled in the constructor; a key released during the dispatch does not change them.
    bool m_ctrl, m_shift, m_alt;
    // Separates an unset returnValue from one set to true, since m_returnFalse is false in both.
    bool m_returnSet = false;
    bool m_returnFalse = false;
    bool m_cancelBubble = false;
};

} // namespace browser
