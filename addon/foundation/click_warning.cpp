#include "host/click_warning.h"

#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "resources/resource.h"

#include <vector>

namespace {

constexpr DWORD kAskFSAbsent = 0xFFFFFFFF;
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

bool Checked(HWND dialog, int id)
{
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

} // namespace

CClickWarning::CClickWarning(UINT dialogId)
    : MessageMapped(dialogId), m_whiteBrush(::CreateSolidBrush(RGB(255, 255, 255)))
{
}

const winlib::MessageTable<CClickWarning>& CClickWarning::MessageMap()
{
    static const winlib::MessageEntry<CClickWarning> entries[] = {
        {WM_INITDIALOG, &CClickWarning::OnInitDialog},
        {WM_ERASEBKGND, &CClickWarning::OnEraseBackground},
        {WM_CTLCOLORSTATIC, &CClickWarning::OnControlColor},
        {WM_CTLCOLORBTN, &CClickWarning::OnControlColor},
        {WM_DRAWITEM, &CClickWarning::OnDrawItem},
        {WM_COMMAND, &CClickWarning::OnCommand},
    };
    static const auto table = winlib::MakeMessageTable(entries);
    return table;
}

LRESULT CClickWarning::OnInitDialog(UINT, WPARAM, LPARAM, bool&)
{
    SetDialogIcon();
    if (ResourceId() == IDD_FULL_SCREEN) {
        const bool stored = ReadSettingDword(setting::AskFS.name, kAskFSAbsent) != kAskFSAbsent;
        ::CheckRadioButton(Handle(), IDC_REMEMBER_ANSWER, IDC_ASK_AGAIN, stored ? IDC_ASK_AGAIN : IDC_REMEMBER_ANSWER);
    }
    if (const HWND banner = ::GetDlgItem(Handle(), IDC_BANNER)) {
        if (LoadBanner())
            PlaceBanner(banner);
    }
    return TRUE;
}

// Bitmap 107 as a device-independent bitmap with a palette from its colour table, its
// magenta background turned white like the dialog.
bool CClickWarning::LoadBanner()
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
    m_nBannerWidth = source.biWidth;
    m_nBannerHeight = source.biHeight < 0 ? -source.biHeight : source.biHeight;
    return static_cast<bool>(m_banner);
}

// The banner's button takes the picture's size, centred across the dialog at its top.
void CClickWarning::PlaceBanner(HWND banner) const
{
    RECT client{};
    ::GetClientRect(Handle(), &client);
    RECT rect{};
    ::GetWindowRect(banner, &rect);
    ::MapWindowPoints(HWND_DESKTOP, Handle(), reinterpret_cast<POINT*>(&rect), 2);
    ::SetWindowPos(banner, nullptr, (client.right - m_nBannerWidth) / 2, rect.top, m_nBannerWidth, m_nBannerHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CClickWarning::OnEraseBackground(UINT, WPARAM wParam, LPARAM, bool&)
{
    const HDC dc = reinterpret_cast<HDC>(wParam);
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const HGDIOBJ previous = ::SelectObject(dc, m_whiteBrush.get());
    ::PatBlt(dc, 0, 0, client.right, client.bottom, PATCOPY);
    ::SelectObject(dc, previous);
    return 1;
}

LRESULT CClickWarning::OnControlColor(UINT, WPARAM wParam, LPARAM, bool&)
{
    const HDC dc = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetBkColor(dc, RGB(255, 255, 255));
    return reinterpret_cast<LRESULT>(m_whiteBrush.get());
}

LRESULT CClickWarning::OnDrawItem(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (!item || item->CtlID != IDC_BANNER || !m_banner) {
        handled = false;
        return FALSE;
    }
    const HDC memory = ::CreateCompatibleDC(item->hDC);
    const HPALETTE itemPalette = ::SelectPalette(item->hDC, m_palette.get(), FALSE);
    ::RealizePalette(item->hDC);
    const HPALETTE memoryPalette = ::SelectPalette(memory, m_palette.get(), FALSE);
    ::RealizePalette(memory);
    const HGDIOBJ previous = ::SelectObject(memory, m_banner.get());
    ::BitBlt(item->hDC, 0, 0, m_nBannerWidth, m_nBannerHeight, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, previous);
    ::SelectPalette(memory, memoryPalette, FALSE);
    ::SelectPalette(item->hDC, itemPalette, FALSE);
    ::DeleteDC(memory);
    return TRUE;
}

LRESULT CClickWarning::OnCommand(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    const WORD id = LOWORD(wParam);
    if (id != IDCANCEL && id != IDYES && id != IDNO) {
        handled = false;
        return 0;
    }
    if (ResourceId() == IDD_FULL_SCREEN)
        m_dwResult = !Checked(Handle(), IDC_REMEMBER_ANSWER) ? 2 : (id == IDYES ? 1 : 0);
    else
        m_dwResult = Checked(Handle(), IDC_DONT_ASK_AGAIN) ? 1 : 0;
    EndDialog(id);
    return 0;
}

bool AskFullScreen()
{
    CClickWarning question(IDD_FULL_SCREEN);
    const INT_PTR button = question.DoModal(::GetActiveWindow());
    if (button == -1)
        return false; // never shown: nothing was answered
    WriteSetting(setting::AskFS, question.Result());
    return button == IDYES;
}
