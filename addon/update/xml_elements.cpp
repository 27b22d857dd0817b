/*
 * Reads the platform's XML elements through COM and turns failed calls into empty results, so
 * callers handle no HRESULT. FindFirst walks the tree by taking an element from its stack,
 * comparing its TagName and pushing what ChildElements returns. StringAttribute stands apart and
 * reads one value from an element already found.
 */
#include "update/xml_elements.h"

#include "foundation/no_case.h"
#include "winlib/bstr.h"
#include "winlib/variant.h"

namespace xml {

// The header's extern declarations give these constants external linkage; a const defined without
// them would be private to this file, and other users would not link.
const CLSID kClsidXmlDocument = {0xCFC399AF, 0xD876, 0x11D0, {0x9C, 0x10, 0x00, 0xC0, 0x4F, 0xC9, 0x9C, 0x8E}};
const IID kIidXmlDocument = {0xF52E2B61, 0x18A1, 0x11D1, {0xB1, 0x05, 0x00, 0x80, 0x5F, 0x49, 0x91, 0x6B}};
const IID kIidXmlElement = {0x3F7F31AC, 0xE15F, 0x11D0, {0x9C, 0x25, 0x00, 0xC0, 0x4F, 0xC9, 0x9C, 0x8E}};
const IID kIidXmlElementCollection = {0x65725580, 0x9B5D, 0x11D0, {0x9B, 0xFE, 0x00, 0xC0, 0x4F, 0xC9, 0x9C, 0x8E}};

std::string TagName(IXMLElement* element)
{
    winlib::Bstr tag;
    if (!element || FAILED(element->get_tagName(tag.put())))
        return "";
    return tag.ToString();
}

std::optional<std::string> StringAttribute(IXMLElement* element, const char* name)
{
    const winlib::Bstr attribute(name);
    winlib::Variant value;
    // Compared with S_OK because FAILED would let S_FALSE through, which is a success code too.
    if (!element || !attribute || element->getAttribute(attribute.get(), value.put()) != S_OK)
        return std::nullopt;
    // V_BSTR reads a union member that is valid only for this type, so the test must come first.
    if (value.type() != VT_BSTR)
        return std::nullopt;
    return winlib::Bstr::BstrToString(V_BSTR(value.get()));
}

std::vector<Element> ChildElements(IXMLElement* element)
{
    std::vector<Element> children;
    winlib::ComPtr<IXMLElementCollection> collection;
    if (!element || FAILED(element->get_children(collection.put())) || !collection)
        return children;
    LONG count = 0;
    if (FAILED(collection->get_length(&count)))
        return children;
    for (LONG index = 0; index < count; ++index) {
        winlib::Variant position = winlib::Variant::FromLong(index);
        winlib::Variant unused;
        winlib::ComPtr<IDispatch> item;
        // An item that cannot be had is skipped, and the children after it are still collected.
        if (FAILED(collection->item(*position.get(), *unused.get(), item.put())) || !item)
            continue;
        Element child = winlib::QueryAs<IXMLElement>(item.get(), kIidXmlElement);
        LONG type = 0;
        // The interface alone does not settle it: the node's own type decides, which keeps text
        // and comments out.
        if (child && SUCCEEDED(child->get_type(&type)) && type == XMLELEMTYPE_ELEMENT)
            children.push_back(std::move(child));
    }
    return children;
}

Element FindFirst(IXMLElement* from, const char* tag)
{
    // A null start is harmless: its tag name reads as "" and it has no children, so the search for
    // a named tag ends with null.
    std::vector<Element> pending{Element(from)};
    while (!pending.empty()) {
        Element element = std::move(pending.back());
        pending.pop_back();
        if (EqualsNoCase(TagName(element.get()), tag))
            return element;
        // With children a and b, where a holds c, the stack becomes b, a; taking a pushes c above
        // b, so the order is a, c, b.
        std::vector<Element> children = ChildElements(element.get());
        // Last child first on the stack, so that the first child is looked at next.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back(std::move(*child));
    }
    return nullptr;
}

} // namespace xml
