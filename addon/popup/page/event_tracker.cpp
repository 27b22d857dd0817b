#include "popup/page/event_tracker.h"

#include "winlib/bstr.h"

namespace {

template <typename Source>
bool AttachTo(Source* source, const std::string& eventName, IDispatch* handler)
{
    if (!source)
        return false;
    const winlib::Bstr name(eventName);
    VARIANT_BOOL attached = VARIANT_FALSE;
    return SUCCEEDED(source->attachEvent(name.get(), handler, &attached)) && attached != VARIANT_FALSE;
}

template <typename Source>
HRESULT DetachFrom(winlib::ComPtr<Source>& source, const std::string& eventName, IDispatch* handler)
{
    if (!source)
        return E_NOINTERFACE;
    const winlib::Bstr name(eventName);
    const HRESULT hr = source->detachEvent(name.get(), handler);
    source.reset();
    return hr;
}

} // namespace

const winlib::InterfaceTable& CEventTracker::InterfaceMap()
{
    static const winlib::InterfaceEntry entries[] = {
        winlib::InterfaceEntryOf<CEventTracker, IDispatch>(IID_IDispatch),
    };
    static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
    return table;
}

STDMETHODIMP CEventTracker::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CEventTracker::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CEventTracker::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

// Pages call the handler with whatever DISPID their script engine uses (0 for a function
// object); every call means the event fired.
STDMETHODIMP CEventTracker::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*)
{
    if (result)
        ::VariantInit(result);
    // The owner may drop this tracker while it is told; it must live to the end of the call.
    const winlib::ComPtr<CEventTracker> keep(this);
    try {
        if (m_owner)
            m_owner->OnTrackerEvent(*this);
    } catch (...) {
        // Nothing may travel back into the page's event dispatch.
    }
    return S_OK;
}

bool CWindowEventTracker::Attach()
{
    return AttachTo(m_window.get(), EventName(), this);
}

HRESULT CWindowEventTracker::Detach()
{
    return DetachFrom(m_window, EventName(), this);
}

bool CDocEventTracker::Attach()
{
    return AttachTo(m_document.get(), EventName(), this);
}

HRESULT CDocEventTracker::Detach()
{
    return DetachFrom(m_document, EventName(), this);
}
