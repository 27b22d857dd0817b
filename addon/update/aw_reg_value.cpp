/*
 * Tells number records from the others; the type's case is ignored.
 */
#include "update/aw_reg_value.h"

#include "foundation/no_case.h"

bool CAWRegValue::IsDword() const
{
    return EqualsNoCase(type, "DWORD");
}
