#include "options/view_source/referenced_sources.h"

#include "levels/element_walk.h"
#include "options/view_source/source_viewer.h"
#include "winlib/bstr.h"
#include "winlib/com_ptr.h"
#include "winlib/variant.h"

namespace {

// An address the page gave; "" when it has none or one the narrow calls cannot carry.
std::string AddressOf(const winlib::Bstr& text)
{
    const winlib::NarrowAddress address = text.ToAddress();
    return address.exact ? address.text : std::string();
}

// The sheet an entry of a style sheet collection stands for: the entry itself, or the
// sheet a link element carries.
winlib::ComPtr<IHTMLStyleSheet> SheetOfEntry(const VARIANT& entry)
{
    winlib::ComPtr<IHTMLStyleSheet> sheet;
    if (entry.vt != VT_DISPATCH || !entry.pdispVal)
        return sheet;
    const winlib::ComPtr<IDispatch> object(entry.pdispVal);
    if (SUCCEEDED(object.As(IID_IHTMLStyleSheet, sheet)) && sheet)
        return sheet;
    winlib::ComPtr<IHTMLLinkElement> link;
    if (SUCCEEDED(object.As(IID_IHTMLLinkElement, link)) && link)
        link->get_styleSheet(sheet.put());
    return sheet;
}

class CStyleSheetWalk {
public:
    CStyleSheetWalk(const std::string& base, CSourceViewer& viewer) : m_base(base), m_viewer(viewer) {}

    void ViewCollection(IHTMLStyleSheetsCollection* sheets, int depth)
    {
        long count = 0;
        if (!sheets || depth > kMaxImportDepth || FAILED(sheets->get_length(&count)))
            return;
        for (long k = 0; k < count && m_nVisited < kMaxStyleSheets; ++k) {
            winlib::Variant index = winlib::Variant::FromLong(k);
            winlib::Variant entry;
            if (FAILED(sheets->item(index.get(), entry.get())))
                continue;
            if (const winlib::ComPtr<IHTMLStyleSheet> sheet = SheetOfEntry(*entry.get()))
                ViewSheet(sheet.get(), depth);
        }
    }

private:
    void ViewSheet(IHTMLStyleSheet* sheet, int depth)
    {
        ++m_nVisited;
        winlib::Bstr href;
        if (SUCCEEDED(sheet->get_href(href.put()))) {
            if (const std::string address = AddressOf(href); !address.empty())
                m_viewer.ViewReference(address, m_base);
        }
        winlib::ComPtr<IHTMLStyleSheetsCollection> imports;
        if (SUCCEEDED(sheet->get_imports(imports.put())))
            ViewCollection(imports.get(), depth + 1);
    }

    const std::string& m_base;
    CSourceViewer& m_viewer;
    int m_nVisited = 0;
};

} // namespace

void ViewScriptFiles(IHTMLDocument2* document, const std::string& base, CSourceViewer& viewer)
{
    winlib::ComPtr<IHTMLElementCollection> scripts;
    if (!document || FAILED(document->get_scripts(scripts.put())))
        return;
    ForEachElement(scripts.get(), [&](IDispatch* item) {
        winlib::ComPtr<IHTMLScriptElement> script;
        winlib::Bstr src;
        if (SUCCEEDED(winlib::ComPtr<IDispatch>(item).As(IID_IHTMLScriptElement, script)) && script &&
            SUCCEEDED(script->get_src(src.put()))) {
            if (const std::string address = AddressOf(src); !address.empty())
                viewer.ViewReference(address, base);
        }
    });
}

void ViewStyleSheets(IHTMLDocument2* document, const std::string& base, CSourceViewer& viewer)
{
    winlib::ComPtr<IHTMLStyleSheetsCollection> sheets;
    if (!document || FAILED(document->get_styleSheets(sheets.put())))
        return;
    CStyleSheetWalk(base, viewer).ViewCollection(sheets.get(), 0);
}
