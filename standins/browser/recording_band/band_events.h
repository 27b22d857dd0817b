// The band's two event sinks (DWebBrowserEvents2 and DWebBrowserEvents): every
// Invoke is written down with its DISPID, its decoded arguments and what the band
// answered in Cancel or Processed.
#pragma once

#include "winlib/com_object.h"

#include <exdisp.h>

#include <string>

namespace recording {

// The type of the DOM event the browser's top-level page or one of its frames is
// handling now, "none" when there is none.
std::string CurrentEventOf(IWebBrowser2* browser);

class CBandEvents : public winlib::ComObject<CBandEvents, IDispatch> {
public:
    CBandEvents(bool old, IWebBrowser2* browser) : m_old(old), m_browser(browser) {}
    static const winlib::InterfaceTable& InterfaceMap();

    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    STDMETHODIMP Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override;

private:
    std::string Describe(const VARIANT& disp) const;

    bool m_old;
    winlib::ComPtr<IWebBrowser2> m_browser;
};

} // namespace recording
