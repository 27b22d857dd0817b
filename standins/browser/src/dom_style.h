// element.style: the visibility and display the add-on switches; every change is
// written to the transcript.
#pragma once

#include "notimpl.h"

#include "winlib/com_object.h"

#include <string>

namespace browser {

class CElement;

class CStyle : public winlib::ComObject<CStyle, NotImpl<IHTMLStyle>> {
public:
    explicit CStyle(CElement* element) : m_element(element) {}
    static const winlib::InterfaceTable& InterfaceMap();

    void Orphan() noexcept { m_element = nullptr; }
    bool Hidden() const noexcept { return m_visibility == "hidden" || m_display == "none"; }
    void Set(const std::string& property, const std::string& value);

    STDMETHODIMP put_visibility(BSTR v) override;
    STDMETHODIMP get_visibility(BSTR* p) override;
    STDMETHODIMP put_display(BSTR v) override;
    STDMETHODIMP get_display(BSTR* p) override;

private:
    CElement* m_element; // owns this object
    std::string m_visibility;
    std::string m_display;
};

} // namespace browser
