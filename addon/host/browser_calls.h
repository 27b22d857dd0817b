// Calls on the browser object that several parts of the band make alike.
#pragma once

#include <windows.h>
#include <exdisp.h>

#include <string>

// The browser's own window; null when it cannot be had.
HWND BrowserWindowOf(IWebBrowser2* browser);
// Navigate2 to the address with the navigation flags and nothing else.
HRESULT Navigate2(IWebBrowser2* browser, const std::string& url, LONG flags);
