// The decision lines of the trace: what became of a popup, said by the band when it decides
// ("(NW)") and by the query window when the user or a list answers ("(QU)"). They are
// written whenever the trace is open.
#pragma once

#include <windows.h>

#include <string>

// "<identity>  (<source>) <verdict> type <category>, Origin Page <origin>, Dest Page
// <destination>\r\n". Addresses this long are left out, the destination first.
inline constexpr size_t kTraceAddressLimit = 400;
std::string VerdictLine(unsigned identity, const char* source, const char* verdict, DWORD category,
                        const std::string& origin, const std::string& destination);

void TraceVerdict(unsigned identity, const char* source, const char* verdict, DWORD category,
                  const std::string& origin, const std::string& destination);
