// Walking the elements of a page, which any call may fail on (elements removed meanwhile,
// frames of other sites): what fails is skipped.
#pragma once

#include "winlib/com_ptr.h"

#include <windows.h>
#include <mshtml.h>

#include <functional>

// The document's element collection and its length; null when either cannot be read.
winlib::ComPtr<IHTMLElementCollection> PageElements(IHTMLDocument2* document, long& count);
winlib::ComPtr<IDispatch> ElementAt(IHTMLElementCollection* elements, long index);
// Each element of the document (or the collection), in page order.
void ForEachElement(IHTMLDocument2* document, const std::function<void(IDispatch*)>& visit);
void ForEachElement(IHTMLElementCollection* elements, const std::function<void(IDispatch*)>& visit);
