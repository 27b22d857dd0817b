// A call the stand-in neither implements nor can hand to Wine: it is recorded so that the
// test or scenario that provoked it fails, naming it.
#pragma once

#include <windows.h>

namespace zones {

// Records "IFACE::METHOD" and returns E_NOTIMPL, for `return UnexpectedCall("...")`.
HRESULT UnexpectedCall(const char* method) noexcept;

// Hands Wine's answer back; when Wine does not implement the method either, records it.
HRESULT Forwarded(HRESULT wineAnswer, const char* method) noexcept;

} // namespace zones
