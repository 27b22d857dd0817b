// Where the zones stand-in keeps what it adds and how it is put in place: the browser's
// own zone keys, and its two classes, which Wine's zone classes are treated as.
#pragma once

#include <windows.h>

namespace zones {

// {8E1C4B52-7A3D-4F60-9B21-5C6D7E8F9A01}: stands in for CLSID_InternetSecurityManager.
inline constexpr CLSID kSecurityManagerClsid = {
    0x8e1c4b52, 0x7a3d, 0x4f60, {0x9b, 0x21, 0x5c, 0x6d, 0x7e, 0x8f, 0x9a, 0x01}};
// {8E1C4B52-7A3D-4F60-9B21-5C6D7E8F9A02}: stands in for CLSID_InternetZoneManager.
inline constexpr CLSID kZoneManagerClsid = {
    0x8e1c4b52, 0x7a3d, 0x4f60, {0x9b, 0x21, 0x5c, 0x6d, 0x7e, 0x8f, 0x9a, 0x02}};

inline constexpr char kZonesKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Zones\\";
inline constexpr char kDomainsKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ZoneMap\\Domains";
// The zone attribute whose bit ZAFLAGS_REQUIRE_VERIFICATION admits only https sites.
inline constexpr char kZoneFlags[] = "Flags";
inline constexpr DWORD kRequireVerification = 0x4;

// Where calls the stand-in does not implement are recorded outside the browser stand-in
// (HKCU, one name per line of a multi-string).
inline constexpr char kRecordKey[] = "Software\\AdwardenTest\\Zones";
inline constexpr char kUnexpectedCalls[] = "UnexpectedCalls";

} // namespace zones
