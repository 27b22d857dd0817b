// Stands in for the Flash movie control: a movie address, a window mode, a ready state and
// a playing state, reached by name through IDispatch, and sited through IOleObject. Every
// call is written into the browser stand-in's transcript as "flash MOVIE CALL", MOVIE the
// movie the control held when it was called, so a scenario can tell whether a movie played.
#pragma once

#include "winlib/com_object.h"
#include "winlib/com_ptr.h"

#include <oleidl.h>
#include <oaidl.h>

#include <string>

namespace flash {

class CFlashControl : public winlib::ComObject<CFlashControl, IDispatch, IOleObject> {
public:
    static const winlib::InterfaceTable& InterfaceMap();

    // IDispatch (flash_dispatch.cpp)
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                        UINT*) override;

    // IOleObject: siting and closing; the rest is not asked of a control in a page.
    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) override;
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override;
    STDMETHODIMP Close(DWORD) override;
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override;
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override;
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override;
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override;
    STDMETHODIMP DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override;
    STDMETHODIMP Update() override;
    STDMETHODIMP IsUpToDate() override;
    STDMETHODIMP GetUserClassID(CLSID*) override;
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override;
    STDMETHODIMP SetExtent(DWORD, SIZEL*) override;
    STDMETHODIMP GetExtent(DWORD, SIZEL*) override;
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override;
    STDMETHODIMP Unadvise(DWORD) override;
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override;
    STDMETHODIMP GetMiscStatus(DWORD, DWORD*) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override;

private:
    void Record(const std::string& call) const;
    HRESULT Unexpected(const char* method) const;
    HRESULT Get(DISPID id, VARIANT* result);
    HRESULT Put(DISPID id, const VARIANT& value);
    HRESULT Call(DISPID id, const DISPPARAMS& params);

    winlib::ComPtr<IOleClientSite> m_site;
    std::string m_movie;
    std::string m_windowMode = "window";
    bool m_playing = false;
    bool m_menu = false;
};

} // namespace flash
