// Base of every COM object of ours:
//
//   class CThing : public winlib::ComObject<CThing, IFoo, IBar> {
//   public:
//       static const winlib::InterfaceTable& InterfaceMap()
//       {
//           static const winlib::InterfaceEntry entries[] = {
//               winlib::InterfaceEntryOf<CThing, IFoo>(IID_IFoo),
//               winlib::InterfaceEntryOf<CThing, IBar>(IID_IBar),
//               winlib::InterfaceEntryOf<CThing, IFoo>(IID_IFooBase), // a base of IFoo
//           };
//           static const winlib::InterfaceTable table = winlib::MakeInterfaceTable(entries);
//           return table;
//       }
//       ...the methods of IFoo and IBar...
//   };
//   winlib::ComPtr<CThing> thing = winlib::MakeComObject<CThing>(args...);
//
// ComObject implements IUnknown once for all the listed interfaces; QueryInterface
// answers IUnknown and exactly the IIDs of the table, and always clears *ppv on failure.
// Every live object holds one module lock, so DllCanUnloadNow sees it.
#pragma once

#include "winlib/com_module.h"
#include "winlib/com_ptr.h"

#include <unknwn.h>

#include <cstddef>
#include <new>
#include <utility>

namespace winlib {

struct InterfaceEntry {
    const IID* iid;
    IUnknown* (*cast)(void* object);
};

struct InterfaceTable {
    const InterfaceEntry* entries;
    std::size_t count;
};

template <std::size_t N>
InterfaceTable MakeInterfaceTable(const InterfaceEntry (&entries)[N]) noexcept
{
    return InterfaceTable{entries, N};
}

template <typename Derived, typename Interface>
InterfaceEntry InterfaceEntryOf(const IID& iid) noexcept
{
    return InterfaceEntry{&iid, [](void* object) -> IUnknown* {
                              return static_cast<Interface*>(static_cast<Derived*>(object));
                          }};
}

template <typename Derived, typename... Interfaces>
class ComObject : public Interfaces... {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        const InterfaceTable& table = Derived::InterfaceMap();
        if (table.count == 0)
            return E_NOINTERFACE;
        void* self = static_cast<Derived*>(this);
        IUnknown* found = nullptr;
        if (IsEqualIID(iid, IID_IUnknown))
            found = table.entries[0].cast(self);
        for (std::size_t i = 0; !found && i < table.count; ++i) {
            if (IsEqualIID(iid, *table.entries[i].iid))
                found = table.entries[i].cast(self);
        }
        if (!found)
            return E_NOINTERFACE;
        found->AddRef();
        *ppv = found;
        return S_OK;
    }

    STDMETHODIMP_(ULONG) AddRef() override
    {
        return static_cast<ULONG>(::InterlockedIncrement(&m_refCount));
    }

    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG count = ::InterlockedDecrement(&m_refCount);
        if (count == 0) {
            // A destructor that hands the object out once more (to a ComPtr, to a sink it
            // tells) must not bring the count to zero a second time and delete it twice.
            m_refCount = kDestroying;
            delete static_cast<Derived*>(this);
        }
        return static_cast<ULONG>(count);
    }

protected:
    ComObject() noexcept { ComModule::Lock(); }
    virtual ~ComObject() { ComModule::Unlock(); }

private:
    static constexpr LONG kDestroying = 0x3FFFFFFF;

    LONG volatile m_refCount = 0;
};

// Creates an object with one reference, held by the returned pointer; null when out of memory.
template <typename Derived, typename... Args>
ComPtr<Derived> MakeComObject(Args&&... args)
{
    return ComPtr<Derived>(new (std::nothrow) Derived(std::forward<Args>(args)...));
}

} // namespace winlib
