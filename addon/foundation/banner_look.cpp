#include "foundation/banner_look.h"

#include "foundation/utilities.h"
#include "resources/resource.h"

#include <vector>

namespace {

constexpr RGBQUAD kMagenta{0xFF, 0x00, 0xFF, 0}; // blue, green, red
constexpr RGBQUAD kWhite{0xFF, 0xFF, 0xFF, 0};

bool IsMagenta(const RGBQUAD& colour)
{
    return colour.rgbRed == kMagenta.rgbRed && colour.rgbGreen == kMagenta.rgbGreen &&
           colour.rgbBlue == kMagenta.rgbBlue;
}

size_t ColourCount(const BITMAPINFOHEADER& header)
{
    if (header.biClrUsed)
        return header.biClrUsed;
    return header.biBitCount <= 8 ? size_t{1} << header.biBitCount : 0;
}

} // namespace

CBannerLook::CBannerLook() : m_whiteBrush(::CreateSolidBrush(RGB(255, 255, 255))) {}

// Bitmap 107 as a device-independent bitmap with a palette from its colour table, its
// magenta background turned white like the dialog.
bool CBannerLook::Load()
{
    const HRSRC resource = ::FindResourceA(ModuleInstance(), MAKEINTRESOURCEA(IDB_BANNER), MAKEINTRESOURCEA(2));
    const HGLOBAL loaded = resource ? ::LoadResource(ModuleInstance(), resource) : nullptr;
    const auto* data = loaded ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    const DWORD size = resource ? ::SizeofResource(ModuleInstance(), resource) : 0;
    if (!data || size < sizeof(BITMAPINFOHEADER))
        return false;
    const auto& source = *reinterpret_cast<const BITMAPINFOHEADER*>(data);
    const size_t colours = ColourCount(source);
    const size_t headerSize = source.biSize + colours * sizeof(RGBQUAD);
    if (source.biSize < sizeof(BITMAPINFOHEADER) || colours == 0 || colours > 256 || headerSize >= size)
        return false;

    std::vector<BYTE> info(data, data + headerSize);
    auto* table = reinterpret_cast<RGBQUAD*>(info.data() + source.biSize);
    std::vector<BYTE> paletteBytes(sizeof(LOGPALETTE) + colours * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(paletteBytes.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(colours);
    for (size_t i = 0; i < colours; ++i) {
        if (IsMagenta(table[i]))
            table[i] = kWhite;
        palette->palPalEntry[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
    }
    m_palette.reset(::CreatePalette(palette));

    const HDC screen = ::GetDC(nullptr);
    m_banner.reset(::CreateDIBitmap(screen, reinterpret_cast<const BITMAPINFOHEADER*>(info.data()), CBM_INIT,
                                    data + headerSize, reinterpret_cast<const BITMAPINFO*>(info.data()),
                                    DIB_RGB_COLORS));
    ::ReleaseDC(nullptr, screen);
    m_nWidth = source.biWidth;
    m_nHeight = source.biHeight < 0 ? -source.biHeight : source.biHeight;
    return static_cast<bool>(m_banner);
}

// The banner's button takes the picture's size, centred across the dialog at its top.
void CBannerLook::Attach(HWND dialog)
{
    const HWND banner = ::GetDlgItem(dialog, IDC_BANNER);
    if (!banner || !Load())
        return;
    RECT client{};
    ::GetClientRect(dialog, &client);
    RECT rect{};
    ::GetWindowRect(banner, &rect);
    ::MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rect), 2);
    ::SetWindowPos(banner, nullptr, (client.right - m_nWidth) / 2, rect.top, m_nWidth, m_nHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CBannerLook::EraseBackground(HWND dialog, HDC dc) const
{
    RECT client{};
    ::GetClientRect(dialog, &client);
    const HGDIOBJ previous = ::SelectObject(dc, m_whiteBrush.get());
    ::PatBlt(dc, 0, 0, client.right, client.bottom, PATCOPY);
    ::SelectObject(dc, previous);
    return 1;
}

LRESULT CBannerLook::ControlColor(HDC dc) const
{
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetBkColor(dc, RGB(255, 255, 255));
    return reinterpret_cast<LRESULT>(m_whiteBrush.get());
}

bool CBannerLook::DrawBanner(const DRAWITEMSTRUCT* item) const
{
    if (!item || item->CtlID != IDC_BANNER || !m_banner)
        return false;
    const HDC memory = ::CreateCompatibleDC(item->hDC);
    const HPALETTE itemPalette = ::SelectPalette(item->hDC, m_palette.get(), FALSE);
    ::RealizePalette(item->hDC);
    const HPALETTE memoryPalette = ::SelectPalette(memory, m_palette.get(), FALSE);
    ::RealizePalette(memory);
    const HGDIOBJ previous = ::SelectObject(memory, m_banner.get());
    ::BitBlt(item->hDC, 0, 0, m_nWidth, m_nHeight, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, previous);
    ::SelectPalette(memory, memoryPalette, FALSE);
    ::SelectPalette(item->hDC, itemPalette, FALSE);
    ::DeleteDC(memory);
    return true;
}

