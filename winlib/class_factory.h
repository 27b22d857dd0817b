// The class object of a served class, and the two module exports built on it:
//
//   STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv)
//   {
//       return winlib::GetClassObject<CThing>(CLSID_Thing, rclsid, riid, ppv);
//   }
//   STDAPI DllCanUnloadNow() { return winlib::CanUnloadNow(); }
//
// T is a ComObject created with MakeComObject<T>() (so it needs a default constructor).
// Aggregation is refused: ComObject has one IUnknown and cannot delegate to an outer one.
// The factory is a live object too and holds a module lock like any other.
#pragma once

#include "winlib/com_module.h"
#include "winlib/com_object.h"
#include "winlib/hresult_guard.h"

#include <unknwn.h>

namespace winlib {

template <typename T>
class ClassFactory : public ComObject<ClassFactory<T>, IClassFactory> {
public:
    static const InterfaceTable& InterfaceMap()
    {
        static const InterfaceEntry entries[] = {
            InterfaceEntryOf<ClassFactory, IClassFactory>(IID_IClassFactory),
        };
        static const InterfaceTable table = MakeInterfaceTable(entries);
        return table;
    }

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return CatchAsHresult([&]() -> HRESULT {
            ComPtr<T> object = MakeComObject<T>();
            if (!object)
                return E_OUTOFMEMORY;
            // An unknown IID releases the new object again here, as COM expects.
            return object->QueryInterface(iid, ppv);
        });
    }

    STDMETHODIMP LockServer(BOOL lock) override
    {
        if (lock)
            ComModule::Lock();
        else
            ComModule::Unlock();
        return S_OK;
    }
};

// Answers DllGetClassObject for a module that serves one class, `served`.
template <typename T>
HRESULT GetClassObject(REFCLSID served, REFCLSID rclsid, REFIID riid, void** ppv) noexcept
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (!IsEqualCLSID(rclsid, served))
        return CLASS_E_CLASSNOTAVAILABLE;
    ComPtr<ClassFactory<T>> factory = MakeComObject<ClassFactory<T>>();
    if (!factory)
        return E_OUTOFMEMORY;
    return factory->QueryInterface(riid, ppv);
}

// Answers DllCanUnloadNow: no live object and no server lock.
inline HRESULT CanUnloadNow() noexcept
{
    return ComModule::LockCount() == 0 ? S_OK : S_FALSE;
}

} // namespace winlib
