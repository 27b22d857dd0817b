// Base of our event sinks: an IDispatch that implements one dispinterface (for example
// DWebBrowserEvents2) by routing Invoke through a static table of {DISPID, handler}:
//
//   class CBrowserEvents : public winlib::DispatchSink<CBrowserEvents> {
//   public:
//       static const IID& SinkIid() { return DIID_DWebBrowserEvents2; }
//       static const winlib::DispatchTable<CBrowserEvents>& DispatchMap()
//       {
//           static const winlib::DispatchEntry<CBrowserEvents> entries[] = {
//               {DISPID_BEFORENAVIGATE2, &CBrowserEvents::OnBeforeNavigate2},
//               {DISPID_STATUSTEXTCHANGE, nullptr}, // known, nothing to do
//           };
//           static const auto table = winlib::MakeDispatchTable(entries);
//           return table;
//       }
//       void OnBeforeNavigate2(const DISPPARAMS& params); // read it with winlib::DispArgs
//   };
//
// The sink is a COM object of its own (created with MakeComObject, connected with
// ConnectionPointAdvise): a source may keep it until it gets round to releasing it, so
// its lifetime must not be its owner's. A sink that forwards to an owner keeps a plain
// pointer and the owner clears it when it disconnects.
//
// Invoke answers S_OK for a DISPID of the table (a null handler does nothing) and
// DISP_E_MEMBERNOTFOUND for any other; a handler's exception becomes an HRESULT.
// There is no type information: GetTypeInfoCount gives 0, GetTypeInfo and
// GetIDsOfNames E_NOTIMPL; QueryInterface answers IUnknown, IDispatch and SinkIid().
#pragma once

#include "winlib/com_object.h"
#include "winlib/hresult_guard.h"

#include <oaidl.h>

#include <cstddef>

namespace winlib {

template <typename T>
struct DispatchEntry {
    DISPID id;
    void (T::*handler)(const DISPPARAMS& params);
};

template <typename T>
struct DispatchTable {
    const DispatchEntry<T>* entries;
    std::size_t count;
};

template <typename T, std::size_t N>
DispatchTable<T> MakeDispatchTable(const DispatchEntry<T> (&entries)[N]) noexcept
{
    return DispatchTable<T>{entries, N};
}

template <typename Derived>
class DispatchSink : public ComObject<Derived, IDispatch> {
public:
    static const InterfaceTable& InterfaceMap()
    {
        static const InterfaceEntry entries[] = {
            InterfaceEntryOf<Derived, IDispatch>(IID_IDispatch),
            InterfaceEntryOf<Derived, IDispatch>(Derived::SinkIid()),
        };
        static const InterfaceTable table = MakeInterfaceTable(entries);
        return table;
    }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }

    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) override
    {
        if (typeInfo)
            *typeInfo = nullptr;
        return E_NOTIMPL;
    }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO*, UINT*) override
    {
        if (!IsEqualIID(iid, IID_NULL))
            return DISP_E_UNKNOWNINTERFACE;
        const DispatchEntry<Derived>* entry = Find(id);
        if (!entry || !(flags & DISPATCH_METHOD))
            return DISP_E_MEMBERNOTFOUND;
        if (result)
            ::VariantInit(result);
        if (!entry->handler)
            return S_OK;
        // Events without arguments may come without a DISPPARAMS at all.
        static const DISPPARAMS noArguments = {nullptr, nullptr, 0, 0};
        const DISPPARAMS& arguments = params ? *params : noArguments;
        Derived& self = *static_cast<Derived*>(this);
        return CatchAsHresult([&]() -> HRESULT {
            (self.*entry->handler)(arguments);
            return S_OK;
        });
    }

protected:
    DispatchSink() noexcept = default;

private:
    static const DispatchEntry<Derived>* Find(DISPID id) noexcept
    {
        const DispatchTable<Derived>& table = Derived::DispatchMap();
        for (std::size_t i = 0; i < table.count; ++i) {
            if (table.entries[i].id == id)
                return &table.entries[i];
        }
        return nullptr;
    }
};

} // namespace winlib
