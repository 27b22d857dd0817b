/*
 * Wraps two browser calls so that callers can pass and receive plain window handles and strings.
 */
#include "host/browser_calls.h"

#include "winlib/variant.h"

HWND BrowserWindowOf(IWebBrowser2* browser)
{
    SHANDLE_PTR window = 0;
    if (!browser || FAILED(browser->get_HWND(&window)))
        return nullptr;
    return reinterpret_cast<HWND>(window);
}

// The browser must not be null here: it is used unchecked, unlike in BrowserWindowOf.
HRESULT Navigate2(IWebBrowser2* browser, const std::string& url, LONG flags)
{
    winlib::Variant address = winlib::Variant::FromString(url);
    winlib::Variant navFlags = winlib::Variant::FromLong(flags);
    winlib::Variant empty;
    return browser->Navigate2(address.get(), navFlags.get(), empty.get(), empty.get(), empty.get());
}
