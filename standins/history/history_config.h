// Where the history stand-in keeps the visited pages and how it is put in place.
#pragma once

#include <windows.h>

namespace history {

// {8E1C4B52-7A3D-4F60-9B21-5C6D7E8F9A11}: stands in for CLSID_CUrlHistory.
inline constexpr CLSID kHistoryStoreClsid = {
    0x8e1c4b52, 0x7a3d, 0x4f60, {0x9b, 0x21, 0x5c, 0x6d, 0x7e, 0x8f, 0x9a, 0x11}};

// The store: one value per visited address (the address its name, the page title its data),
// under HKCU, so that every process of the prefix sees the same history.
inline constexpr wchar_t kVisitedKey[] = L"Software\\AdwardenTest\\History\\Visited";
// Where calls the stand-in does not implement are recorded (HKCU, multi-string
// "UnexpectedCalls").
inline constexpr char kRecordKey[] = "Software\\AdwardenTest\\History";

} // namespace history
