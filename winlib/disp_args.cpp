/*
 * Reads the positional arguments of an IDispatch call in the order the caller wrote them, and
 * makes such calls. The readers reach an argument through Resolve, which turns the index round and
 * follows nested VARIANT references. Strings, objects and the references for writing must already
 * have the matching type, while numbers and booleans are converted into a temporary. InvokeMethod
 * does the reverse, laying out arguments for a callee.
 */
#include "winlib/disp_args.h"

#include "winlib/bstr.h"
#include "winlib/hresult_guard.h"

#include <vector>

namespace winlib {

namespace {

// A VARIANT* argument may itself hold a VARIANT* (post data does); a few levels are plenty,
// and the bound keeps a reference cycle from looping.
constexpr int kMaxIndirections = 4;

// Converts by the automation rules; an empty argument has no value rather than 0.
// (The MinGW declaration of VariantChangeType lacks the const of its source.)
bool ConvertTo(const VARIANT* value, VARTYPE type, Variant& converted) noexcept
{
    return value && V_VT(value) != VT_EMPTY &&
           SUCCEEDED(::VariantChangeType(converted.get(), const_cast<VARIANT*>(value), 0, type));
}

} // namespace

UINT DispArgs::Count() const noexcept
{
    // The counts are unsigned, so more named arguments than arguments would wrap to a huge count.
    if (!m_params.rgvarg || m_params.cNamedArgs > m_params.cArgs)
        return 0;
    return m_params.cArgs - m_params.cNamedArgs;
}

VARIANT* DispArgs::Resolve(UINT index, bool* byReference) const noexcept
{
    *byReference = false;
    if (index >= Count())
        return nullptr;
    // Arguments are stored last first, with the named ones at the front. With cArgs 3 and
    // cNamedArgs 1, index 0 reads rgvarg[2], index 1 reads rgvarg[1], and the named rgvarg[0] is
    // out of reach.
    VARIANT* value = &m_params.rgvarg[m_params.cArgs - 1 - index];
    for (int i = 0; i < kMaxIndirections && V_VT(value) == (VT_BYREF | VT_VARIANT); ++i) {
        if (!V_VARIANTREF(value))
            return nullptr;
        value = V_VARIANTREF(value);
        *byReference = true;
    }
    // Still a reference after four steps: the chain is too deep or circular, and counts as no
    // argument.
    return V_VT(value) == (VT_BYREF | VT_VARIANT) ? nullptr : value;
}

const VARIANT* DispArgs::ValueAt(UINT index) const noexcept
{
    bool byReference;
    return Resolve(index, &byReference);
}

BSTR DispArgs::BstrAt(UINT index) const noexcept
{
    // The string still belongs to the arguments, so the caller must not free it. Null can mean a
    // missing argument, another type or a null string; nothing is converted.
    const VARIANT* value = ValueAt(index);
    if (!value)
        return nullptr;
    if (V_VT(value) == VT_BSTR)
        return V_BSTR(value);
    if (V_VT(value) == (VT_BYREF | VT_BSTR) && V_BSTRREF(value))
        return *V_BSTRREF(value);
    return nullptr;
}

std::string DispArgs::StringAt(UINT index) const
{
    return Bstr::BstrToString(BstrAt(index));
}

IDispatch* DispArgs::DispatchAt(UINT index) const noexcept
{
    const VARIANT* value = ValueAt(index);
    if (!value)
        return nullptr;
    if (V_VT(value) == VT_DISPATCH)
        return V_DISPATCH(value);
    if (V_VT(value) == (VT_BYREF | VT_DISPATCH) && V_DISPATCHREF(value))
        return *V_DISPATCHREF(value);
    return nullptr;
}

std::optional<LONG> DispArgs::LongAt(UINT index) const noexcept
{
    // The argument itself stays unchanged: the string "12" yields 12 from the temporary, and a
    // missing, empty or inconvertible argument yields nullopt.
    Variant converted;
    if (!ConvertTo(ValueAt(index), VT_I4, converted))
        return std::nullopt;
    return V_I4(converted.get());
}

std::optional<bool> DispArgs::BoolAt(UINT index) const noexcept
{
    Variant converted;
    if (!ConvertTo(ValueAt(index), VT_BOOL, converted))
        return std::nullopt;
    return V_BOOL(converted.get()) != VARIANT_FALSE;
}

VARIANT_BOOL* DispArgs::BoolRefAt(UINT index) const noexcept
{
    bool byReference;
    VARIANT* value = Resolve(index, &byReference);
    if (!value)
        return nullptr;
    if (V_VT(value) == (VT_BYREF | VT_BOOL))
        return V_BOOLREF(value);
    // A VT_BOOL reached through a VARIANT reference lies in the caller's own variable, so it can
    // be written. One passed by value is only a copy in the argument array, where an answer would
    // be lost, hence null.
    return byReference && V_VT(value) == VT_BOOL ? &V_BOOL(value) : nullptr;
}

IDispatch** DispArgs::DispatchRefAt(UINT index) const noexcept
{
    bool byReference;
    VARIANT* value = Resolve(index, &byReference);
    if (!value)
        return nullptr;
    if (V_VT(value) == (VT_BYREF | VT_DISPATCH))
        return V_DISPATCHREF(value);
    return byReference && V_VT(value) == VT_DISPATCH ? &V_DISPATCH(value) : nullptr;
}

HRESULT InvokeMethod(IDispatch* target, DISPID id, Variant* args, UINT count, VARIANT* result) noexcept
{
    if (!target || (count && !args))
        return E_POINTER;
    return CatchAsHresult([&]() -> HRESULT {
        // Shallow copies: the callee borrows the arguments, our Variants keep owning them.
        std::vector<VARIANTARG> reversed(count);
        // Invoke expects the last argument first: with count 3, args[0] goes to reversed[2].
        for (UINT i = 0; i < count; ++i)
            reversed[count - 1 - i] = *args[i].get();
        DISPPARAMS params = {count ? reversed.data() : nullptr, nullptr, count, 0};
        UINT argError = 0;
        return target->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result,
                              nullptr, &argError);
    });
}

} // namespace winlib
