/*
 * Holds the state one DOM event shows to handlers through window.event. The constructor takes the
 * type, source element and mouse data once and samples the modifier keys; the getters then answer
 * from that copy. Handlers write back only returnValue and cancelBubble, which the dispatching
 * code reads through ReturnValueFalse and CancelBubble.
 */
#include "dom_event.h"

#include "text_conversion.h"
#include "dom_element.h"

namespace browser {

namespace {
// Under Wine, button messages made with SendInput lack MK_CONTROL and MK_SHIFT even while
// the key is held, so the keyboard's own state counts as well.
bool KeyDown(int key) { return (::GetAsyncKeyState(key) & 0x8000) != 0; }
HRESULT Out(LONG* p, LONG value)
{
    if (!p)
        return E_POINTER;
    *p = value;
    return S_OK;
}
HRESULT Out(VARIANT_BOOL* p, bool value)
{
    if (!p)
        return E_POINTER;
    *p = value ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}
} // namespace

// Keys of -1 has every bit set, so testing it directly would report both Ctrl and Shift as held;
// the >= 0 check leaves that case to KeyDown alone. MK_ flags have no Alt bit, so Alt comes from
// the keyboard.
CEventObj::CEventObj(std::string type, CElement* source, const MouseInfo& mouse)
    : m_type(std::move(type)), m_mouse(mouse),
      m_ctrl((mouse.keys >= 0 && (mouse.keys & MK_CONTROL) != 0) || KeyDown(VK_CONTROL)),
      m_shift((mouse.keys >= 0 && (mouse.keys & MK_SHIFT) != 0) || KeyDown(VK_SHIFT)), m_alt(KeyDown(VK_MENU))
{
    // The cast picks one base, because the element implements many interfaces that each derive
    // from IDispatch. With no source, m_source stays null.
    if (source)
        m_source = static_cast<IHTMLElement*>(source);
}

const winlib::InterfaceTable& CEventObj::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CEventObj, IHTMLEventObj>(IID_IHTMLEventObj),
        winlib::InterfaceEntryOf<CEventObj, IHTMLEventObj>(IID_IDispatch),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

STDMETHODIMP CEventObj::get_type(BSTR* p) { return ReturnBstr(m_type, p); }

STDMETHODIMP CEventObj::get_srcElement(IHTMLElement** p)
{
    if (!p)
        return E_POINTER;
    // An event without a source element is no error: the caller gets null and S_OK.
    return m_source.CopyTo(p) == S_OK ? S_OK : (*p = nullptr, S_OK);
}

STDMETHODIMP CEventObj::get_returnValue(VARIANT* p)
{
    if (!p)
        return E_POINTER;
    ::VariantInit(p);
    // Until a handler assigns returnValue the result stays VT_EMPTY, so "not set" can be told from
    // true.
    if (m_returnSet) {
        p->vt = VT_BOOL;
        p->boolVal = m_returnFalse ? VARIANT_FALSE : VARIANT_TRUE;
    }
    return S_OK;
}

STDMETHODIMP CEventObj::put_returnValue(VARIANT v)
{
    VARIANT converted;
    ::VariantInit(&converted);
    // A value that can't become a boolean leaves the earlier answer untouched. A number 0 converts
    // to VARIANT_FALSE and sets m_returnFalse; 1 clears it again.
    if (FAILED(::VariantChangeType(&converted, &v, 0, VT_BOOL)))
        return E_INVALIDARG;
    m_returnSet = true;
    m_returnFalse = converted.boolVal == VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP CEventObj::get_cancelBubble(VARIANT_BOOL* p) { return Out(p, m_cancelBubble); }
STDMETHODIMP CEventObj::put_cancelBubble(VARIANT_BOOL v)
{
    m_cancelBubble = v != VARIANT_FALSE;
    return S_OK;
}
STDMETHODIMP CEventObj::get_ctrlKey(VARIANT_BOOL* p) { return Out(p, m_ctrl); }
STDMETHODIMP CEventObj::get_shiftKey(VARIANT_BOOL* p) { return Out(p, m_shift); }
STDMETHODIMP CEventObj::get_altKey(VARIANT_BOOL* p) { return Out(p, m_alt); }
STDMETHODIMP CEventObj::get_button(LONG* p) { return Out(p, m_mouse.button); }
STDMETHODIMP CEventObj::get_clientX(LONG* p) { return Out(p, m_mouse.x); }
STDMETHODIMP CEventObj::get_clientY(LONG* p) { return Out(p, m_mouse.y); }
STDMETHODIMP CEventObj::get_x(LONG* p) { return Out(p, m_mouse.x); }
STDMETHODIMP CEventObj::get_y(LONG* p) { return Out(p, m_mouse.y); }
STDMETHODIMP CEventObj::get_screenX(LONG* p) { return Out(p, m_mouse.screenX); }
STDMETHODIMP CEventObj::get_screenY(LONG* p) { return Out(p, m_mouse.screenY); }
STDMETHODIMP CEventObj::get_keyCode(LONG* p) { return Out(p, 0); }

} // namespace browser
