// Pictures as the test tools keep them (the browser stand-in's screenshots, hwguard's in
// the demo): 32-bit BGRA pixels, top row first, written to and read back from PNG files
// through the Windows Imaging Component (Wine has it).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace test {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<DWORD> bgra; // 0x00RRGGBB per pixel (alpha ignored), width * height

    // COLORREF order (0x00BBGGRR), as GetSysColor gives it; black outside the picture.
    COLORREF At(int x, int y) const noexcept;
};

class CPngFile {
public:
    static bool Write(const std::string& path, const Pixels& pixels, std::string& error);
    static bool Read(const std::string& path, Pixels& pixels, std::string& error);
};

} // namespace test
