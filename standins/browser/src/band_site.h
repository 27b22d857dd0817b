// The site the browser gives each toolbar band: the rebar as its window, the
// window's browser object as SID_SWebBrowserApp, and the command target through
// which a band asks to be measured again (CGID_DeskBand, DBID_BANDINFOCHANGED).
#pragma once

#include "winlib/com_object.h"

#include <docobj.h>
#include <oleidl.h>
#include <servprov.h>
#include <shobjidl.h>

namespace browser {

class CBandHost;
class CWebBrowser;

class CBandSite : public winlib::ComObject<CBandSite, IOleWindow, IServiceProvider, IOleCommandTarget,
                                           IInputObjectSite> {
public:
    CBandSite(HWND rebar, CWebBrowser* browser, CBandHost* host, int window);
    static const winlib::InterfaceTable& InterfaceMap();

    // The window is closing: the site answers no more services.
    void Disconnect() noexcept;

    // IOleWindow
    STDMETHODIMP GetWindow(HWND* hwnd) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override;
    // IServiceProvider
    STDMETHODIMP QueryService(REFGUID service, REFIID iid, void** ppv) override;
    // IOleCommandTarget
    STDMETHODIMP QueryStatus(const GUID* group, ULONG count, OLECMD* commands, OLECMDTEXT* text) override;
    STDMETHODIMP Exec(const GUID* group, DWORD id, DWORD option, VARIANT* in, VARIANT* out) override;
    // IInputObjectSite
    STDMETHODIMP OnFocusChangeIS(IUnknown* object, BOOL focus) override;

private:
    HWND m_rebar;
    winlib::ComPtr<CWebBrowser> m_browser;
    CBandHost* m_host; // owns this site's use; null after Disconnect
    int m_window;
};

} // namespace browser
