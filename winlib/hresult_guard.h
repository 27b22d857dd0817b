// Every COM method of ours runs its body through CatchAsHresult, so that no C++
// exception ever unwinds into a COM caller (the browser would simply crash).
#pragma once

#include <windows.h>

#include <new>

namespace winlib {

// Runs call() (which returns an HRESULT) and turns an escaping exception into
// E_OUTOFMEMORY for a failed allocation and E_FAIL for anything else.
template <typename Call>
HRESULT CatchAsHresult(Call&& call) noexcept
{
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

} // namespace winlib
