// The module's lock count: every live COM object and every IClassFactory::LockServer(TRUE)
// holds one; DllCanUnloadNow answers S_OK only at zero.
#pragma once

#include <windows.h>

namespace winlib {

class ComModule {
public:
    static void Lock() noexcept;
    static void Unlock() noexcept;
    static LONG LockCount() noexcept;
};

} // namespace winlib
