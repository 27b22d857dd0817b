// Reading the arguments of an IDispatch::Invoke call, and making one.
//
// DISPPARAMS keeps the positional arguments last-first (rgvarg[cArgs - 1] is the first
// one declared), after any named ones; DispArgs indexes them in declared order, so
// BeforeNavigate2(pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel) reads
// as args.DispatchAt(0), args.StringAt(1), ..., args.BoolRefAt(6).
//
// A VARIANT* parameter arrives as VT_BYREF | VT_VARIANT; the readers follow such
// references, so a URL reads the same whether it came as a BSTR or as a VARIANT*
// holding one. Readers never fail loudly: a missing argument or one of another type
// gives null, an empty string or no value. A DispArgs borrows the DISPPARAMS of one call
// and lives no longer than the handler it is made in.
#pragma once

#include "winlib/variant.h"

#include <windows.h>
#include <oaidl.h>

#include <optional>
#include <string>

namespace winlib {

class DispArgs {
public:
    explicit DispArgs(const DISPPARAMS& params) noexcept : m_params(params) {}

    // Number of positional arguments.
    UINT Count() const noexcept;

    // The argument with by-reference VARIANTs followed; null when there is no such argument.
    const VARIANT* ValueAt(UINT index) const noexcept;

    // The BSTR of a string argument (borrowed); null when it is not a string.
    BSTR BstrAt(UINT index) const noexcept;
    // A string argument in the system code page; empty when it is not a string.
    std::string StringAt(UINT index) const;
    // An object argument (borrowed); null when it is not an object.
    IDispatch* DispatchAt(UINT index) const noexcept;
    // A number or a boolean argument, converted by the automation rules.
    std::optional<LONG> LongAt(UINT index) const noexcept;
    std::optional<bool> BoolAt(UINT index) const noexcept;

    // Out-parameters the handler may write back (VARIANT_BOOL* Cancel, IDispatch** ppDisp);
    // null unless the caller passed the argument by reference.
    VARIANT_BOOL* BoolRefAt(UINT index) const noexcept;
    IDispatch** DispatchRefAt(UINT index) const noexcept;

private:
    VARIANT* Resolve(UINT index, bool* byReference) const noexcept;

    const DISPPARAMS& m_params;
};

// Calls method `id` of `target` with the arguments in declared order; the callee may write
// through by-reference arguments. `result` may be null.
HRESULT InvokeMethod(IDispatch* target, DISPID id, Variant* args, UINT count,
                     VARIANT* result = nullptr) noexcept;

template <UINT N>
HRESULT InvokeMethod(IDispatch* target, DISPID id, Variant (&args)[N], VARIANT* result = nullptr) noexcept
{
    return InvokeMethod(target, id, args, N, result);
}

} // namespace winlib
