/*
 * Builds and moves VARIANTs so that one Variant at a time owns a value. Each factory fills the
 * type tag and its matching union member in an empty result, since the destructor's VariantClear
 * goes by that tag.
 */
#include "winlib/variant.h"

#include "winlib/bstr.h"

namespace winlib {

// The bitwise copy takes over the BSTR or interface pointer as it is; VariantInit then empties the
// source without freeing, so the value is not released twice.
Variant::Variant(Variant&& other) noexcept : m_variant(other.m_variant)
{
    ::VariantInit(&other.m_variant);
}

Variant& Variant::operator=(Variant&& other) noexcept
{
    if (this != &other) {
        ::VariantClear(&m_variant);
        m_variant = other.m_variant;
        ::VariantInit(&other.m_variant);
    }
    return *this;
}

Variant Variant::FromString(const std::string& text) noexcept
{
    Variant result;
    Bstr bstr(text);
    if (bstr) {
        V_VT(&result.m_variant) = VT_BSTR;
        // release() leaves the Variant as sole owner of the string.
        V_BSTR(&result.m_variant) = bstr.release();
    }
    return result;
}

Variant Variant::FromLong(LONG value) noexcept
{
    Variant result;
    V_VT(&result.m_variant) = VT_I4;
    V_I4(&result.m_variant) = value;
    return result;
}

Variant Variant::FromBool(bool value) noexcept
{
    Variant result;
    V_VT(&result.m_variant) = VT_BOOL;
    // VARIANT_TRUE is -1, not 1.
    V_BOOL(&result.m_variant) = value ? VARIANT_TRUE : VARIANT_FALSE;
    return result;
}

Variant Variant::FromDispatch(IDispatch* dispatch) noexcept
{
    Variant result;
    V_VT(&result.m_variant) = VT_DISPATCH;
    V_DISPATCH(&result.m_variant) = dispatch;
    // Balances the Release that VariantClear makes later.
    if (dispatch)
        dispatch->AddRef();
    return result;
}

Variant Variant::ByRef(VARIANT& target) noexcept
{
    Variant result;
    V_VT(&result.m_variant) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&result.m_variant) = &target;
    return result;
}

Variant Variant::ByRef(VARIANT_BOOL& target) noexcept
{
    Variant result;
    V_VT(&result.m_variant) = VT_BYREF | VT_BOOL;
    V_BOOLREF(&result.m_variant) = &target;
    return result;
}

Variant Variant::ByRef(IDispatch*& target) noexcept
{
    Variant result;
    V_VT(&result.m_variant) = VT_BYREF | VT_DISPATCH;
    V_DISPATCHREF(&result.m_variant) = &target;
    return result;
}

} // namespace winlib
