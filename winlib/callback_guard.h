// For every procedure the system calls back (hook and window procedures, enumeration
// callbacks, DllMain): a C++ exception must never unwind into the system, which knows
// nothing of it and would leave its own state half done. The procedure runs its body
// through one of these and gives the system its default answer instead.
#pragma once

namespace winlib {

// Runs call(); false when it threw.
template <typename Call>
bool CatchAll(Call&& call) noexcept
{
    try {
        call();
        return true;
    } catch (...) {
        return false;
    }
}

// call()'s result, or fallback when it threw.
template <typename Result, typename Call>
Result CatchAllAs(Result fallback, Call&& call) noexcept
{
    try {
        return call();
    } catch (...) {
        return fallback;
    }
}

} // namespace winlib
