// The whole numbers the option pages accept in their edit fields.
#pragma once

#include "foundation/plain_types.h"

#include <optional>
#include <string>

// The number the text spells, when it is one from 0 to maximum: decimal digits only,
// blanks allowed around them. Nothing for an empty text, a sign, other characters or a
// value past maximum, however many digits it has.
std::optional<DWORD> ParseNumberInRange(const std::string& text, DWORD maximum);
