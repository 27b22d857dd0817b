// Facts read from a page's HTML document: the event its window is handling, its ready
// state and its address. The frame trackers and the page analysis both ask them.
#pragma once

#include "winlib/bstr.h"

#include <mshtml.h>

#include <string>

// The code (PageEventType) of the event the document's window is handling; 0 for none.
int CurrentEventType(IHTMLDocument2* document) noexcept;
// The document's readyState ("loading", "complete" ...); empty when unknown.
std::string DocumentReadyState(IHTMLDocument2* document);
// The document's address; empty when unknown.
winlib::NarrowAddress DocumentUrl(IHTMLDocument2* document);
