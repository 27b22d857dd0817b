#include "support/png_file.h"

#include "winlib/com_ptr.h"

#include <wincodec.h>

#include <cstdio>

namespace test {

namespace {

using winlib::ComPtr;

// COM on the calling thread for as long as the picture is read or written; a thread
// already in an apartment keeps its own.
class ComScope {
public:
    ComScope() noexcept : m_hr(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope()
    {
        if (SUCCEEDED(m_hr))
            ::CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT m_hr;
};

std::wstring Wide(const std::string& text)
{
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(length > 0 ? length : 1, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], length);
    wide.resize(wide.size() - 1);
    return wide;
}

bool Failed(HRESULT hr, const char* step, std::string& error)
{
    if (SUCCEEDED(hr))
        return false;
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (0x%08lx)", step, static_cast<unsigned long>(hr));
    error = text;
    return true;
}

HRESULT OpenStream(IWICImagingFactory* factory, const std::string& path, DWORD access, ComPtr<IWICStream>& stream)
{
    HRESULT hr = factory->CreateStream(stream.put());
    if (SUCCEEDED(hr))
        hr = stream->InitializeFromFilename(Wide(path).c_str(), access);
    return hr;
}

} // namespace

COLORREF Pixels::At(int x, int y) const noexcept
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return RGB(0, 0, 0);
    const DWORD pixel = bgra[static_cast<std::size_t>(y) * width + x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

bool CPngFile::Write(const std::string& path, const Pixels& pixels, std::string& error)
{
    ComScope com;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    if (Failed(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  factory.put_void()), "creating the imaging factory", error) ||
        Failed(OpenStream(factory.get(), path, GENERIC_WRITE, stream), "creating the file", error) ||
        Failed(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put()), "creating the PNG encoder", error) ||
        Failed(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache), "starting the PNG encoder", error) ||
        Failed(encoder->CreateNewFrame(frame.put(), options.put()), "adding the picture", error) ||
        Failed(frame->Initialize(options.get()), "starting the picture", error) ||
        Failed(frame->SetSize(pixels.width, pixels.height), "sizing the picture", error))
        return false;
    // Opaque pixels: the encoder is told there is no alpha, so a zero alpha byte from GDI
    // does not make the picture transparent.
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
    const UINT stride = static_cast<UINT>(pixels.width) * 4;
    return !Failed(frame->SetPixelFormat(&format), "choosing the pixel format", error) &&
           !Failed(IsEqualGUID(format, GUID_WICPixelFormat32bppBGR) ? S_OK : WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT,
                   "writing 32-bit pixels", error) &&
           !Failed(frame->WritePixels(pixels.height, stride, stride * pixels.height,
                                      reinterpret_cast<BYTE*>(const_cast<DWORD*>(pixels.bgra.data()))),
                   "writing the pixels", error) &&
           !Failed(frame->Commit(), "finishing the picture", error) &&
           !Failed(encoder->Commit(), "finishing the file", error);
}

bool CPngFile::Read(const std::string& path, Pixels& pixels, std::string& error)
{
    ComScope com;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    if (Failed(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  factory.put_void()), "creating the imaging factory", error) ||
        Failed(OpenStream(factory.get(), path, GENERIC_READ, stream), "opening the file", error) ||
        Failed(factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, decoder.put()), "creating the PNG decoder", error) ||
        Failed(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand), "reading the PNG file", error) ||
        Failed(decoder->GetFrame(0, frame.put()), "reading the picture", error) ||
        Failed(frame->GetSize(&width, &height), "reading the picture's size", error) ||
        Failed(factory->CreateFormatConverter(converter.put()), "creating the pixel converter", error) ||
        Failed(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom), "converting the pixels", error))
        return false;
    if (width == 0 || height == 0 || width > 16384 || height > 16384) {
        error = "the picture has no usable size";
        return false;
    }
    pixels.width = static_cast<int>(width);
    pixels.height = static_cast<int>(height);
    pixels.bgra.assign(static_cast<std::size_t>(width) * height, 0);
    return !Failed(converter->CopyPixels(nullptr, width * 4, width * height * 4,
                                         reinterpret_cast<BYTE*>(pixels.bgra.data())),
                   "copying the pixels", error);
}

} // namespace test
