// One connection of a sink to an event source: finds the source's connection point for an
// interface, Advises, keeps the cookie and Unadvises on reset or destruction.
#pragma once

#include "winlib/com_ptr.h"

#include <ocidl.h>

namespace winlib {

class ConnectionPointAdvise {
public:
    ConnectionPointAdvise() noexcept = default;
    ~ConnectionPointAdvise() { Unadvise(); }

    ConnectionPointAdvise(const ConnectionPointAdvise&) = delete;
    ConnectionPointAdvise& operator=(const ConnectionPointAdvise&) = delete;
    ConnectionPointAdvise(ConnectionPointAdvise&& other) noexcept;
    ConnectionPointAdvise& operator=(ConnectionPointAdvise&& other) noexcept;

    // Connects `sink` to the connection point for `iid` of `source` (any interface of an
    // object with IConnectionPointContainer). An earlier connection is dropped first; on
    // failure nothing stays connected and the source's code is returned.
    HRESULT Advise(IUnknown* source, REFIID iid, IUnknown* sink) noexcept;

    // Disconnects; harmless when not connected. Returns the source's answer (S_OK when idle).
    HRESULT Unadvise() noexcept;

    bool IsConnected() const noexcept { return m_point != nullptr; }
    DWORD Cookie() const noexcept { return m_dwCookie; }

private:
    ComPtr<IConnectionPoint> m_point;
    DWORD m_dwCookie = 0;
};

} // namespace winlib
