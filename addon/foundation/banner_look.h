// The look of the add-on's message dialogs: white, with the banner picture (bitmap 107)
// centred across the top in its owner-drawn button (control 270). A dialog keeps one and
// hands it the messages that paint.
#pragma once

#include "winlib/handles.h"

#include <windows.h>

class CBannerLook {
public:
    CBannerLook();

    // From WM_INITDIALOG: loads the picture and gives its button the picture's size.
    void Attach(HWND dialog);
    // WM_ERASEBKGND: the dialog's client area white.
    LRESULT EraseBackground(HWND dialog, HDC dc) const;
    // WM_CTLCOLORSTATIC, WM_CTLCOLORBTN: black text on white.
    LRESULT ControlColor(HDC dc) const;
    // WM_DRAWITEM: false when the item is not the banner (or there is no picture).
    bool DrawBanner(const DRAWITEMSTRUCT* item) const;

private:
    bool Load();

    winlib::OwnedBrush m_whiteBrush;
    winlib::OwnedBitmap m_banner;
    winlib::UniqueHandle<winlib::GdiObjectTraits<HPALETTE>> m_palette;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
