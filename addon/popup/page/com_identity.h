// COM identity: two interface pointers name the same object when their IUnknowns are equal.
#pragma once

#include <unknwn.h>

// False when either is null.
bool IsSameObject(IUnknown* a, IUnknown* b) noexcept;
