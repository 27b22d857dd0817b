// Where a stand-in notes a call it does not implement, so that the test or scenario that
// provoked it fails, naming it.
#pragma once

#include <windows.h>

namespace standins {

// Writes "unexpected call METHOD" into the browser stand-in's transcript when the caller
// runs inside it, and appends METHOD to the multi-string "UnexpectedCalls" under HKCU
// recordKey, where a test reads it. Best effort: a failure to record is swallowed.
void RecordUnexpectedCall(const char* recordKey, const char* method) noexcept;

} // namespace standins
