// One outgoing dispatch interface of a browser object: the sinks advised on it and
// the firing of an event through IDispatch::Invoke.
#pragma once

#include "winlib/com_object.h"

#include <ocidl.h>

#include <vector>

namespace browser {

class CConnectionPoint : public winlib::ComObject<CConnectionPoint, IConnectionPoint> {
public:
    CConnectionPoint(IConnectionPointContainer* container, const IID& iid) : m_container(container), m_iid(iid) {}

    static const winlib::InterfaceTable& InterfaceMap();

    // Invokes dispid on every sink advised now; sinks advised or unadvised during the
    // call take effect for the next event, as with the real browser.
    void Fire(DISPID dispid, DISPPARAMS& params);
    bool HasSinks() const noexcept { return !m_sinks.empty(); }
    // The container is going away: later calls that need it fail.
    void Orphan() noexcept { m_container = nullptr; }
    // Drops every sink (the browser object is closing).
    void UnadviseAll() noexcept { m_sinks.clear(); }

    STDMETHODIMP GetConnectionInterface(IID* iid) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** enumerator) override;

private:
    struct Sink {
        DWORD cookie;
        winlib::ComPtr<IDispatch> dispatch;
    };

    IConnectionPointContainer* m_container; // owns this object
    IID m_iid;
    std::vector<Sink> m_sinks;
    DWORD m_nextCookie = 1;
};

} // namespace browser
