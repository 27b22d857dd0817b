// The browser's history store as the tests see it: the history stand-in, registered for the
// whole test program as the browser stand-in registers it for a scenario.
#pragma once

#include <windows.h>

#include <string>

namespace test {

// Calls the stand-in's DllRegisterServer or DllUnregisterServer.
HRESULT CallHistoryStandIn(const char* exportName);

// A page in the history store, put there as the browser does when it shows one.
void SeedHistory(const std::string& address);
// Whether the history store holds the page.
bool InHistory(const std::string& address);
// Forgets every page, behind the store's back.
void EmptyHistory();

} // namespace test
