/*
 * Answers the element collection interface from a vector of element pointers fixed at
 * construction. Lookups scan or index that vector and hand out an added reference, while the tag
 * filter wraps its matches in a second collection of the same class. The methods that return an
 * object clear the output before they search, so a miss leaves null there.
 */
#include "dom_collection.h"

#include "text_conversion.h"

namespace browser {

const winlib::InterfaceTable& CElementCollection::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CElementCollection, IHTMLElementCollection>(IID_IHTMLElementCollection),
        winlib::InterfaceEntryOf<CElementCollection, IHTMLElementCollection>(IID_IDispatch),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

STDMETHODIMP CElementCollection::get_length(LONG* p)
{
    if (!p)
        return E_POINTER;
    *p = static_cast<LONG>(m_elements.size());
    return S_OK;
}

STDMETHODIMP CElementCollection::item(VARIANT name, VARIANT index, IDispatch** p)
{
    (void)index;
    if (!p)
        return E_POINTER;
    *p = nullptr;
    CElement* found = nullptr;
    // A string is matched against the element ids and the first match in document order wins. Any
    // other type is coerced to a number and used as a zero-based index, so a VT_I2 of 2 picks the
    // third element.
    if (name.vt == VT_BSTR) {
        const std::string id = VariantText(&name);
        for (const auto& element : m_elements)
            if (element->Id() == id) {
                found = element.get();
                break;
            }
    } else {
        VARIANT number;
        ::VariantInit(&number);
        if (SUCCEEDED(::VariantChangeType(&number, &name, 0, VT_I4)) && number.lVal >= 0 &&
            number.lVal < static_cast<LONG>(m_elements.size()))
            found = m_elements[static_cast<std::size_t>(number.lVal)].get();
    }
    if (!found)
        return S_OK; // the page object model answers "nothing" with S_OK and null
    *p = static_cast<IHTMLElement*>(found);
    (*p)->AddRef();
    return S_OK;
}

STDMETHODIMP CElementCollection::tags(VARIANT tagName, IDispatch** p)
{
    if (!p)
        return E_POINTER;
    *p = nullptr;
    const std::string tag = VariantText(&tagName);
    std::vector<winlib::ComPtr<CElement>> matching;
    for (const auto& element : m_elements)
        if (_stricmp(element->Tag().c_str(), tag.c_str()) == 0)
            matching.push_back(element);
    // A tag without matches still gives a collection, of length 0. The detach below passes this
    // reference to the caller, so no AddRef is needed.
    winlib::ComPtr<CElementCollection> result = winlib::MakeComObject<CElementCollection>(std::move(matching));
    if (!result)
        return E_OUTOFMEMORY;
    *p = static_cast<IHTMLElementCollection*>(result.detach());
    return S_OK;
}

} // namespace browser
