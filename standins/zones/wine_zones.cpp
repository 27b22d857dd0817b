#include "wine_zones.h"

#include "winlib/com_ptr.h"

namespace zones {

HRESULT CreateWineObject(REFCLSID clsid, REFIID iid, void** ppv) noexcept
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // Loaded once and never freed: Wine's objects live in it and may be released by their
    // holders after this module is gone, and freeing a library while this one is being
    // unloaded (a static destructor runs under the loader lock) is not allowed.
    static const HMODULE urlmon = ::LoadLibraryA("urlmon.dll");
    if (!urlmon)
        return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
    using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
    const auto getClassObject = reinterpret_cast<GetClassObject>(::GetProcAddress(urlmon, "DllGetClassObject"));
    if (!getClassObject)
        return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
    winlib::ComPtr<IClassFactory> factory;
    HRESULT hr = getClassObject(clsid, IID_IClassFactory, factory.put_void());
    if (FAILED(hr))
        return hr;
    return factory->CreateInstance(nullptr, iid, ppv);
}

} // namespace zones
