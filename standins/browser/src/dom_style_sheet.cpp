#include "dom_style_sheet.h"

#include "dom_element.h"
#include "page_store.h"
#include "text_conversion.h"

#include <shlwapi.h>
#include <wininet.h>

namespace browser {

std::string CombineAddress(const std::string& base, const std::string& reference)
{
    std::string combined(INTERNET_MAX_URL_LENGTH, '\0');
    DWORD length = static_cast<DWORD>(combined.size());
    if (FAILED(::UrlCombineA(base.c_str(), reference.c_str(), &combined[0], &length, 0)))
        return reference;
    combined.resize(length);
    return combined;
}

bool IsStyleSheetLink(const ElementDef& element)
{
    return element.tag == "LINK" && _stricmp(element.Attribute("rel").c_str(), "stylesheet") == 0 &&
           !element.Attribute("href").empty();
}

std::vector<std::string> StyleImports(const ElementDef& element)
{
    std::vector<std::string> imports;
    for (const auto& attribute : element.attributes)
        if (attribute.first == "import")
            imports.push_back(attribute.second);
    return imports;
}

CStyleSheet::CStyleSheet(std::string href, std::string address, std::vector<std::string> imports)
    : m_href(std::move(href)), m_address(std::move(address)), m_imports(std::move(imports))
{
}

const winlib::InterfaceTable& CStyleSheet::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CStyleSheet, IHTMLStyleSheet>(IID_IHTMLStyleSheet),
        winlib::InterfaceEntryOf<CStyleSheet, IHTMLStyleSheet>(IID_IDispatch),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

STDMETHODIMP CStyleSheet::get_href(BSTR* p) { return ReturnBstr(m_href, p); }

STDMETHODIMP CStyleSheet::get_imports(IHTMLStyleSheetsCollection** p)
{
    if (!p)
        return E_POINTER;
    winlib::ComPtr<CStyleSheetList> list = CStyleSheetList::OfImports(m_address, m_imports);
    *p = list ? static_cast<IHTMLStyleSheetsCollection*>(list.detach()) : nullptr;
    return *p ? S_OK : E_OUTOFMEMORY;
}

const winlib::InterfaceTable& CStyleSheetList::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CStyleSheetList, IHTMLStyleSheetsCollection>(IID_IHTMLStyleSheetsCollection),
        winlib::InterfaceEntryOf<CStyleSheetList, IHTMLStyleSheetsCollection>(IID_IDispatch),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

winlib::ComPtr<CStyleSheetList> CStyleSheetList::OfPage(const std::string& pageAddress,
                                                        const std::vector<winlib::ComPtr<CElement>>& elements)
{
    std::vector<winlib::ComPtr<CStyleSheet>> sheets;
    for (const auto& element : elements) {
        if (IsStyleSheetLink(element->Definition())) {
            const std::string href = element->Attribute("href");
            const std::string address = CombineAddress(pageAddress, href);
            sheets.push_back(winlib::MakeComObject<CStyleSheet>(href, address, CPageStore::StyleSheetImports(address)));
        } else if (element->Tag() == "STYLE") {
            sheets.push_back(winlib::MakeComObject<CStyleSheet>(std::string(), pageAddress, StyleImports(element->Definition())));
        }
    }
    return winlib::MakeComObject<CStyleSheetList>(std::move(sheets));
}

winlib::ComPtr<CStyleSheetList> CStyleSheetList::OfImports(const std::string& base, const std::vector<std::string>& hrefs)
{
    std::vector<winlib::ComPtr<CStyleSheet>> sheets;
    for (const std::string& href : hrefs) {
        const std::string address = CombineAddress(base, href);
        sheets.push_back(winlib::MakeComObject<CStyleSheet>(href, address, CPageStore::StyleSheetImports(address)));
    }
    return winlib::MakeComObject<CStyleSheetList>(std::move(sheets));
}

STDMETHODIMP CStyleSheetList::get_length(LONG* p)
{
    if (!p)
        return E_POINTER;
    *p = static_cast<LONG>(m_sheets.size());
    return S_OK;
}

STDMETHODIMP CStyleSheetList::item(VARIANT* index, VARIANT* result)
{
    if (!index || !result)
        return E_POINTER;
    ::VariantInit(result);
    VARIANT number;
    ::VariantInit(&number);
    if (FAILED(::VariantChangeType(&number, index, 0, VT_I4)) || number.lVal < 0 ||
        number.lVal >= static_cast<LONG>(m_sheets.size()))
        return E_INVALIDARG;
    result->vt = VT_DISPATCH;
    result->pdispVal = static_cast<IHTMLStyleSheet*>(m_sheets[static_cast<std::size_t>(number.lVal)].get());
    result->pdispVal->AddRef();
    return S_OK;
}

} // namespace browser
