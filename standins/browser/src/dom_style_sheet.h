// document.styleSheets: one style sheet per LINK rel=stylesheet element (its href) and per
// STYLE element (no href of its own), each with the sheets it imports. A STYLE element's
// imports are its import= attributes; any sheet's are what a `style-sheet` line says of its
// address. Imports are made when asked for, so sheets may import each other in a circle.
#pragma once

#include "notimpl.h"
#include "scenario.h"

#include "winlib/com_object.h"
#include "winlib/com_ptr.h"

#include <string>
#include <vector>

namespace browser {

class CElement;

class CStyleSheet : public winlib::ComObject<CStyleSheet, NotImpl<IHTMLStyleSheet>> {
public:
    // href as the page wrote it; its imports are those written for `address` (the href read
    // against the page) or, for a STYLE element, the ones given.
    CStyleSheet(std::string href, std::string address, std::vector<std::string> imports);
    static const winlib::InterfaceTable& InterfaceMap();

    STDMETHODIMP get_href(BSTR* p) override;
    STDMETHODIMP get_imports(IHTMLStyleSheetsCollection** p) override;

private:
    std::string m_href;
    std::string m_address;
    std::vector<std::string> m_imports;
};

class CStyleSheetList : public winlib::ComObject<CStyleSheetList, NotImpl<IHTMLStyleSheetsCollection>> {
public:
    explicit CStyleSheetList(std::vector<winlib::ComPtr<CStyleSheet>> sheets) : m_sheets(std::move(sheets)) {}
    static const winlib::InterfaceTable& InterfaceMap();

    // The sheets of a page's LINK and STYLE elements, in page order.
    static winlib::ComPtr<CStyleSheetList> OfPage(const std::string& pageAddress,
                                                  const std::vector<winlib::ComPtr<CElement>>& elements);
    // Sheets at these addresses as written, read against the base address.
    static winlib::ComPtr<CStyleSheetList> OfImports(const std::string& base, const std::vector<std::string>& hrefs);

    STDMETHODIMP get_length(LONG* p) override;
    STDMETHODIMP item(VARIANT* index, VARIANT* result) override;

private:
    std::vector<winlib::ComPtr<CStyleSheet>> m_sheets;
};

// The reference read against the address, as the browser would fetch it; the reference
// itself when the two cannot be combined.
std::string CombineAddress(const std::string& base, const std::string& reference);
// The element links a style sheet: LINK with rel=stylesheet and an href.
bool IsStyleSheetLink(const ElementDef& element);
// The import= attributes of a STYLE element, in order.
std::vector<std::string> StyleImports(const ElementDef& element);

} // namespace browser
