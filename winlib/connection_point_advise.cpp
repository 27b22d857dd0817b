/*
 * Connects a sink to a source's connection point and keeps the point and its cookie as a pair:
 * both are stored only after the point's Advise has succeeded and are moved or cleared together,
 * so a non-null point marks a connection still to be ended.
 */
#include "winlib/connection_point_advise.h"

#include <utility>

namespace winlib {

ConnectionPointAdvise::ConnectionPointAdvise(ConnectionPointAdvise&& other) noexcept
    : m_point(std::move(other.m_point)), m_dwCookie(std::exchange(other.m_dwCookie, 0))
{
}

ConnectionPointAdvise& ConnectionPointAdvise::operator=(ConnectionPointAdvise&& other) noexcept
{
    if (this != &other) {
        Unadvise();
        m_point = std::move(other.m_point);
        m_dwCookie = std::exchange(other.m_dwCookie, 0);
    }
    return *this;
}

HRESULT ConnectionPointAdvise::Advise(IUnknown* source, REFIID iid, IUnknown* sink) noexcept
{
    Unadvise();
    if (!source || !sink)
        return E_POINTER;
    ComPtr<IConnectionPointContainer> container;
    HRESULT hr = source->QueryInterface(IID_IConnectionPointContainer, container.put_void());
    if (FAILED(hr))
        return hr;
    ComPtr<IConnectionPoint> point;
    hr = container->FindConnectionPoint(iid, point.put());
    if (FAILED(hr))
        return hr;
    if (!point)
        return E_POINTER;
    DWORD cookie = 0;
    hr = point->Advise(sink, &cookie);
    if (FAILED(hr))
        return hr;
    m_point = std::move(point);
    m_dwCookie = cookie;
    return S_OK;
}

HRESULT ConnectionPointAdvise::Unadvise() noexcept
{
    if (!m_point)
        return S_OK;
    // The members are emptied before the source is called, so if its Unadvise leads back here, the
    // nested call finds no connection and returns S_OK.
    ComPtr<IConnectionPoint> point = std::move(m_point);
    return point->Unadvise(std::exchange(m_dwCookie, 0));
}

} // namespace winlib
