// The platform's integer types that the pure formats store and pass. In the add-on they
// come from the platform's own headers; where those are not at hand (the formats built
// natively on their own) the one that is needed is given with the same width.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdint>
using DWORD = std::uint32_t;
#endif
