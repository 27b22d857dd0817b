// Owning automation VARIANT. The By... factories make by-reference variants that point
// at storage the caller keeps alive (the arguments of an event whose handler may write
// back, such as Cancel); clearing a by-reference variant leaves that storage alone.
#pragma once

#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <string>

namespace winlib {

class Variant {
public:
    Variant() noexcept { ::VariantInit(&m_variant); }
    ~Variant() { ::VariantClear(&m_variant); }

    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    Variant(Variant&& other) noexcept;
    Variant& operator=(Variant&& other) noexcept;

    // VT_BSTR converted from the system code page; VT_EMPTY when out of memory.
    static Variant FromString(const std::string& text) noexcept;
    static Variant FromLong(LONG value) noexcept;
    static Variant FromBool(bool value) noexcept;
    // VT_DISPATCH holding its own reference (null stays a null VT_DISPATCH).
    static Variant FromDispatch(IDispatch* dispatch) noexcept;
    static Variant ByRef(VARIANT& target) noexcept;        // VT_BYREF | VT_VARIANT
    static Variant ByRef(VARIANT_BOOL& target) noexcept;   // VT_BYREF | VT_BOOL
    static Variant ByRef(IDispatch*& target) noexcept;     // VT_BYREF | VT_DISPATCH

    VARIANT* get() noexcept { return &m_variant; }
    const VARIANT* get() const noexcept { return &m_variant; }
    VARTYPE type() const noexcept { return V_VT(&m_variant); }

    // For APIs that fill a VARIANT*; clears the current value first.
    VARIANT* put() noexcept
    {
        ::VariantClear(&m_variant);
        return &m_variant;
    }

private:
    VARIANT m_variant;
};

} // namespace winlib
