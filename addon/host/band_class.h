// The one COM class the module serves.
#pragma once

#include <windows.h>

// {DB43E4E6-FF8A-4018-8C8E-F68587A44A73}
inline constexpr CLSID CLSID_AdwardenBand = {0xDB43E4E6, 0xFF8A, 0x4018, {0x8C, 0x8E, 0xF6, 0x85, 0x87, 0xA4, 0x4A, 0x73}};
// The text form, a macro so that registry paths can be spelled around it at compile time.
#define ADWARDEN_BAND_CLSID_TEXT "{DB43E4E6-FF8A-4018-8C8E-F68587A44A73}"
inline constexpr char kAdwardenBandClsid[] = ADWARDEN_BAND_CLSID_TEXT;
