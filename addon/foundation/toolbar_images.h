// The toolbar's image lists: the setting and action buttons, the main-menu button (with or
// without the product name) and the chevron. Built for the present display depth, so a
// change of the display or of the system colours is followed by building them again.
#pragma once

#include "winlib/handles.h"

#include <windows.h>
#include <commctrl.h>

class CToolbarImages {
public:
    CToolbarImages() = default;
    ~CToolbarImages() { Release(); }
    CToolbarImages(const CToolbarImages&) = delete;
    CToolbarImages& operator=(const CToolbarImages&) = delete;

    // Loads all three; false (and nothing held) when one cannot be made.
    bool Build(bool showText);
    HIMAGELIST Buttons() const noexcept { return m_buttons; }
    HIMAGELIST MainMenu() const noexcept { return m_mainMenu; }
    HIMAGELIST Chevron() const noexcept { return m_chevron; }

private:
    void Release() noexcept;

    HIMAGELIST m_buttons = nullptr;
    HIMAGELIST m_mainMenu = nullptr;
    HIMAGELIST m_chevron = nullptr;
};

// One 18 x 18 picture of the list as a bitmap of its own, on the system colour (a COLOR_
// index); faded, it is half blended into that colour. Null when it cannot be made.
winlib::OwnedBitmap PictureOnColour(HIMAGELIST images, int image, int systemColour, bool faded = false);
