/*
 * Copies a part of the screen into memory with GDI and encodes it as a PNG file with the Windows
 * Imaging Component. ReadScreen produces the pixels and the row length, and SaveScreenPng passes
 * both to the encoder, which relies on the same layout: top-down rows of 24-bit blue-green-red.
 * COM must already be initialized on the calling thread.
 */
#include "window_shot.h"

#include "winlib/com_ptr.h"
#include "winlib/handles.h"

#include <wincodec.h>

#include <vector>

namespace hwtest {
namespace {

std::wstring Widen(const std::string& text)
{
    // Each char is widened by itself without a code page, so the path has to be plain ASCII.
    return std::wstring(text.begin(), text.end());
}

// The area's pixels, bottom-up rows of 24-bit blue-green-red, each row a multiple of 4 bytes.
bool ReadScreen(const RECT& area, std::vector<BYTE>& pixels, UINT& stride)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return false;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down, as WIC wants the rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // The bitmap owns the memory that bits points to, so the pixels are copied out before it goes.
    winlib::OwnedBitmap bitmap(::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    bool read = false;
    if (bitmap && memory) {
        const HGDIOBJ previous = ::SelectObject(memory, bitmap.get());
        // GDI may batch drawing calls, so GdiFlush must come before bits is read directly.
        read = ::BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY) != FALSE;
        ::GdiFlush();
        ::SelectObject(memory, previous);
        // Rounds the row up to a multiple of 4: a width of 5 needs 15 bytes and gets (15 + 3) & ~3
        // = 16.
        stride = static_cast<UINT>((width * 3 + 3) & ~3);
        pixels.assign(static_cast<const BYTE*>(bits), static_cast<const BYTE*>(bits) + stride * height);
    }
    if (memory)
        ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return read;
}

} // namespace

bool SaveScreenPng(const RECT& area, const std::string& path)
{
    std::vector<BYTE> pixels;
    UINT stride = 0;
    if (!ReadScreen(area, pixels, stride))
        return false;
    const UINT width = static_cast<UINT>(area.right - area.left);
    const UINT height = static_cast<UINT>(area.bottom - area.top);

    winlib::ComPtr<IWICImagingFactory> factory;
    winlib::ComPtr<IWICStream> stream;
    winlib::ComPtr<IWICBitmapEncoder> encoder;
    winlib::ComPtr<IWICBitmapFrameEncode> frame;
    if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IWICImagingFactory, factory.put_void())) ||
        FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromFilename(Widen(path).c_str(), GENERIC_WRITE)) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put())) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.put(), nullptr)) || FAILED(frame->Initialize(nullptr)) ||
        FAILED(frame->SetSize(width, height)))
        return false;
    // SetPixelFormat may replace the format with one the encoder prefers. The pixels are not
    // converted, so another format is refused.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(frame->SetPixelFormat(&format)) || format != GUID_WICPixelFormat24bppBGR)
        return false;
    // The frame has to be committed before the encoder, and the file is complete only after both.
    return SUCCEEDED(frame->WritePixels(height, stride, static_cast<UINT>(pixels.size()), pixels.data())) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

} // namespace hwtest
