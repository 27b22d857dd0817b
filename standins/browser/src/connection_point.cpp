/*
 * Keeps the list of event sinks for one interface id and calls each of them when Fire is given an
 * event. Advise adds a sink and returns the cookie that Unadvise later needs to remove it.
 */
#include "connection_point.h"

#include <olectl.h>

namespace browser {

const winlib::InterfaceTable& CConnectionPoint::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CConnectionPoint, IConnectionPoint>(IID_IConnectionPoint),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

void CConnectionPoint::Fire(DISPID dispid, DISPPARAMS& params)
{
    // A sink may call Unadvise from inside Invoke and so change m_sinks, which is why the loop
    // walks a copy; one removed midway still gets this event.
    const std::vector<Sink> sinks = m_sinks;
    for (const Sink& sink : sinks) {
        EXCEPINFO exception{};
        UINT argError = 0;
        // The result is ignored, so a failing sink does not keep the event from the rest; any
        // error strings it returned are freed below.
        sink.dispatch->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                              &exception, &argError);
        ::SysFreeString(exception.bstrSource);
        ::SysFreeString(exception.bstrDescription);
        ::SysFreeString(exception.bstrHelpFile);
    }
}

STDMETHODIMP CConnectionPoint::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = m_iid;
    return S_OK;
}

STDMETHODIMP CConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    *container = m_container;
    // Without a container the caller gets a null pointer along with the failure.
    if (!m_container)
        return E_UNEXPECTED;
    m_container->AddRef();
    return S_OK;
}

STDMETHODIMP CConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    if (!sink)
        return E_POINTER;
    winlib::ComPtr<IDispatch> dispatch;
    // An event sink answers the event interface's own IID; plain IDispatch will do.
    if (FAILED(sink->QueryInterface(m_iid, dispatch.put_void())) &&
        FAILED(sink->QueryInterface(IID_IDispatch, dispatch.put_void())))
        return CONNECT_E_CANNOTCONNECT;
    *cookie = m_nextCookie++;
    m_sinks.push_back(Sink{*cookie, dispatch});
    return S_OK;
}

STDMETHODIMP CConnectionPoint::Unadvise(DWORD cookie)
{
    for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it) {
        if (it->cookie == cookie) {
            m_sinks.erase(it);
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

STDMETHODIMP CConnectionPoint::EnumConnections(IEnumConnections** enumerator)
{
    if (enumerator)
        *enumerator = nullptr;
    return E_NOTIMPL;
}

} // namespace browser
