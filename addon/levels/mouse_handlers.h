// The mouse handlers that pages use for their tricks (pictures that chase the pointer,
// windows that open on a hover): found, or taken away when mouse tricks are off.
#pragma once

#include "levels/page_status.h"

#include <windows.h>
#include <mshtml.h>

// Both mark the page status: turned off when the handlers were taken, else found.
void TakeMouseHandlers(IHTMLElement* element, bool remove, CPageStatusMasks& status);
void TakeMouseHandlers(IHTMLDocument2* document, bool remove, CPageStatusMasks& status);
