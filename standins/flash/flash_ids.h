// The class and interface the pages and the add-on know the Flash movie control by.
#pragma once

#include <windows.h>

namespace flash {

// Pages name it classid=clsid:D27CDB6E-AE6D-11CF-96B8-444553540000.
inline constexpr CLSID kControlClsid = {0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
// The control's own automation interface; the stand-in answers it with its IDispatch.
inline constexpr IID kMovieIid = {0xD27CDB6C, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

} // namespace flash
