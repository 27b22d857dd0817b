/*
 * Stores the two style properties and passes each change to the owning element, until Orphan cuts
 * that link.
 */
#include "dom_style.h"

#include "text_conversion.h"
#include "dom_element.h"

namespace browser {

const winlib::InterfaceTable& CStyle::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CStyle, IHTMLStyle>(IID_IHTMLStyle),
        winlib::InterfaceEntryOf<CStyle, IHTMLStyle>(IID_IDispatch),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

// Any name other than "visibility" is stored as display. The value is stored before StyleChanged
// runs, so the element's IsHidden already sees it there.
void CStyle::Set(const std::string& property, const std::string& value)
{
    (property == "visibility" ? m_visibility : m_display) = value;
    if (m_element)
        m_element->StyleChanged(property, value);
}

STDMETHODIMP CStyle::put_visibility(BSTR v)
{
    // A null BSTR counts as an empty string, which Hidden doesn't treat as hidden.
    Set("visibility", Narrow(v ? v : L""));
    return S_OK;
}

STDMETHODIMP CStyle::get_visibility(BSTR* p) { return ReturnBstr(m_visibility, p); }

STDMETHODIMP CStyle::put_display(BSTR v)
{
    Set("display", Narrow(v ? v : L""));
    return S_OK;
}

STDMETHODIMP CStyle::get_display(BSTR* p) { return ReturnBstr(m_display, p); }

} // namespace browser
