#include "foundation/toolbar_images.h"

#include "foundation/utilities.h"
#include "resources/resource.h"
#include "winlib/handles.h"

namespace {

constexpr COLORREF kMagenta = RGB(0xFF, 0x00, 0xFF);
// The picture with the product name is drawn on a magenta one step off the others, so the
// colour stays apart from the name's anti-aliasing on palette displays.
constexpr COLORREF kMenuTextMagenta = RGB(0xFE, 0x00, 0xFE);

bool TrueColourDisplay()
{
    const HDC screen = ::GetDC(nullptr);
    const int bits = ::GetDeviceCaps(screen, BITSPIXEL) * ::GetDeviceCaps(screen, PLANES);
    ::ReleaseDC(nullptr, screen);
    return bits >= 24;
}

// On a true-colour display the picture goes in as 24-bit colour with its magenta masked
// out; on fewer colours the system's own loader maps it to the display's palette.
HIMAGELIST LoadStrip(UINT bitmapId, int width, int height, COLORREF transparent, bool trueColour)
{
    if (!trueColour)
        return ::ImageList_LoadImageA(ModuleInstance(), MAKEINTRESOURCEA(bitmapId), width, 0, transparent,
                                      IMAGE_BITMAP, LR_CREATEDIBSECTION);
    winlib::OwnedBitmap bitmap(static_cast<HBITMAP>(
        ::LoadImageA(ModuleInstance(), MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!bitmap)
        return nullptr;
    BITMAP info{};
    ::GetObjectA(bitmap.get(), sizeof info, &info);
    const HIMAGELIST list = ::ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, info.bmWidth / width, 0);
    if (list && ::ImageList_AddMasked(list, bitmap.get(), transparent) < 0) {
        ::ImageList_Destroy(list);
        return nullptr;
    }
    return list;
}

} // namespace

bool CToolbarImages::Build(bool showText)
{
    Release();
    const bool trueColour = TrueColourDisplay();
    m_buttons = LoadStrip(IDB_TOOLBAR_BUTTONS, 18, 18, kMagenta, trueColour);
    m_mainMenu = showText ? LoadStrip(IDB_MENU_BUTTON_TEXT, 85, 19, kMenuTextMagenta, trueColour)
                          : LoadStrip(IDB_MENU_BUTTON, 23, 19, kMagenta, trueColour);
    m_chevron = LoadStrip(IDB_CHEVRON, 7, 16, kMagenta, trueColour);
    if (m_buttons && m_mainMenu && m_chevron)
        return true;
    Release();
    return false;
}

void CToolbarImages::Release() noexcept
{
    for (HIMAGELIST* list : {&m_buttons, &m_mainMenu, &m_chevron}) {
        if (*list)
            ::ImageList_Destroy(*list);
        *list = nullptr;
    }
}

winlib::OwnedBitmap PictureOnColour(HIMAGELIST images, int image, int systemColour, bool faded)
{
    const HDC screen = ::GetDC(nullptr);
    winlib::OwnedBitmap bitmap(::CreateCompatibleBitmap(screen, 18, 18));
    const HDC dc = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    if (!bitmap || !dc) {
        if (dc)
            ::DeleteDC(dc);
        return winlib::OwnedBitmap();
    }
    const HGDIOBJ previous = ::SelectObject(dc, bitmap.get());
    RECT area{0, 0, 18, 18};
    ::FillRect(dc, &area, ::GetSysColorBrush(systemColour));
    ::ImageList_DrawEx(images, image, dc, 0, 0, 0, 0, CLR_NONE, ::GetSysColor(systemColour),
                       faded ? ILD_TRANSPARENT | ILD_BLEND50 : ILD_TRANSPARENT);
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    return bitmap;
}
