// The instance handle of the module this code is linked into (the DLL for the add-on,
// the program for tests and stand-ins), which owns our window classes and resources.
#pragma once

#include <windows.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace winlib {

inline HINSTANCE ModuleInstance() noexcept
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

} // namespace winlib
