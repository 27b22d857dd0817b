// The platform's XML object as the settings file reads it: the class and interface ids,
// which the toolchain's uuid library lacks and which are therefore defined here once, and
// the few element questions the file needs.
#pragma once

#include "winlib/com_ptr.h"

#include <windows.h>
#include <msxml.h>

#include <optional>
#include <string>
#include <vector>

namespace xml {

extern const CLSID kClsidXmlDocument;
extern const IID kIidXmlDocument;
extern const IID kIidXmlElement;
extern const IID kIidXmlElementCollection;

using Element = winlib::ComPtr<IXMLElement>;

// The element's tag name; "" for a comment, text or anything without one.
std::string TagName(IXMLElement* element);
// The attribute's value when it is a string (the name is looked up ignoring case);
// nullopt when it is absent or of another type.
std::optional<std::string> StringAttribute(IXMLElement* element, const char* name);
// The element's child nodes that are elements, in document order.
std::vector<Element> ChildElements(IXMLElement* element);
// The first element of the tag (ignoring case) in a depth-first search from the element,
// the element itself included; null when there is none. The search keeps its own stack,
// so a deeply nested file cannot exhaust the thread's.
Element FindFirst(IXMLElement* from, const char* tag);

} // namespace xml
