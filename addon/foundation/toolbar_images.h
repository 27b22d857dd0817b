// The toolbar's image lists: the setting and action buttons, the main-menu button (with or
// without the product name) and the chevron. Built for the present display depth, so a
// change of the display or of the system colours is followed by building them again.
#pragma once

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
