// Holds Wine's own object of a zone class and hands calls on to it: what Wine answers
// goes back as it is, except E_NOTIMPL, which is recorded as an unexpected call.
#pragma once

#include "unexpected_call.h"
#include "wine_zones.h"

#include "winlib/com_ptr.h"

#include <utility>

namespace zones {

template <typename Interface>
class CWineDelegate {
public:
    CWineDelegate(REFCLSID wineClass, REFIID iid) noexcept
        : m_created(CreateWineObject(wineClass, iid, m_wine.put_void()))
    {
    }

    template <typename... Params, typename... Args>
    HRESULT Call(HRESULT(STDMETHODCALLTYPE Interface::*method)(Params...), const char* name, Args&&... args) const
        noexcept
    {
        if (!m_wine)
            return FAILED(m_created) ? m_created : E_UNEXPECTED;
        return Forwarded((m_wine.get()->*method)(std::forward<Args>(args)...), name);
    }

private:
    winlib::ComPtr<Interface> m_wine;
    HRESULT m_created;
};

} // namespace zones
