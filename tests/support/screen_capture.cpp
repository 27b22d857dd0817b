#include "support/screen_capture.h"

#include "winlib/handles.h"

namespace test {

bool CaptureScreen(const RECT& area, Pixels& pixels, std::string& error)
{
    pixels.width = area.right - area.left;
    pixels.height = area.bottom - area.top;
    if (pixels.width <= 0 || pixels.height <= 0) {
        error = "the area is empty";
        return false;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = ::GetDC(nullptr);
    if (!screen) {
        error = "no screen DC";
        return false;
    }
    HDC memory = ::CreateCompatibleDC(screen);
    void* bits = nullptr;
    winlib::OwnedBitmap bitmap(::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    bool done = false;
    if (memory && bitmap && bits) {
        HGDIOBJ old = ::SelectObject(memory, bitmap.get());
        done = ::BitBlt(memory, 0, 0, pixels.width, pixels.height, screen, area.left, area.top, SRCCOPY) != FALSE;
        ::GdiFlush();
        ::SelectObject(memory, old);
        if (done) {
            const DWORD* first = static_cast<const DWORD*>(bits);
            pixels.bgra.assign(first, first + static_cast<std::size_t>(pixels.width) * pixels.height);
        }
    }
    if (memory)
        ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    if (!done)
        error = "the screen could not be copied";
    return done;
}

} // namespace test
