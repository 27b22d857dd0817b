#include "wine_zones.h"

#include "winlib/com_ptr.h"
#include "winlib/handles.h"

namespace zones {

HRESULT CreateWineObject(REFCLSID clsid, REFIID iid, void** ppv) noexcept
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // Loaded once and kept: Wine's objects live in it for as long as ours do, and a
    // process that loaded the stand-in has urlmon loaded anyway.
    static const winlib::Library urlmon(::LoadLibraryA("urlmon.dll"));
    if (!urlmon)
        return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
    using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
    const auto getClassObject =
        reinterpret_cast<GetClassObject>(::GetProcAddress(urlmon.get(), "DllGetClassObject"));
    if (!getClassObject)
        return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
    winlib::ComPtr<IClassFactory> factory;
    HRESULT hr = getClassObject(clsid, IID_IClassFactory, factory.put_void());
    if (FAILED(hr))
        return hr;
    return factory->CreateInstance(nullptr, iid, ppv);
}

} // namespace zones
