// The client site an OBJECT element gives its control: enough for a control to know it
// is sited; the page object model's container services are not offered.
#pragma once

#include "winlib/com_object.h"

#include <oleidl.h>

namespace browser {

class CControlSite : public winlib::ComObject<CControlSite, IOleClientSite> {
public:
    static const winlib::InterfaceTable& InterfaceMap()
    {
        static const winlib::InterfaceEntry entries[] = {
            winlib::InterfaceEntryOf<CControlSite, IOleClientSite>(IID_IOleClientSite),
        };
        static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
        return table;
    }
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override
    {
        if (moniker)
            *moniker = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetContainer(IOleContainer** container) override
    {
        if (container)
            *container = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }
};

} // namespace browser
