// document.all: the elements of a page in document order.
#pragma once

#include "dom_element.h"
#include "notimpl.h"

#include "winlib/com_object.h"

#include <vector>

namespace browser {

// Holds strong references in its own copy of the element list, so a collection that a caller keeps
// does not see later insertions into the page, and its elements live at least as long as it does.
class CElementCollection : public winlib::ComObject<CElementCollection, NotImpl<IHTMLElementCollection>> {
public:
    explicit CElementCollection(std::vector<winlib::ComPtr<CElement>> elements) : m_elements(std::move(elements)) {}
    static const winlib::InterfaceTable& InterfaceMap();

    STDMETHODIMP get_length(LONG* p) override;
    STDMETHODIMP item(VARIANT name, VARIANT index, IDispatch** p) override;
    STDMETHODIMP tags(VARIANT tagName, IDispatch** p) override;

private:
    std::vector<winlib::ComPtr<CElement>> m_elements;
};

} // namespace browser
