// The levels as the slider shows them, read from the user's level keys: how many there
// are and what each is called. Nothing here changes a level.
#pragma once

#include <string>

class CStoredLevels {
public:
    // Reads HKCU "SOFTWARE\Adwarden\Levels" and "ShowOriginalSettings".
    static CStoredLevels Read();

    // Levels on the slider: all of them when the original level is shown, else one fewer.
    int SliderCount() const noexcept;
    // The slider index of the current level ("CurrentLevel", limited to the last level).
    int CurrentSliderIndex() const noexcept;
    // The name of the level at a slider index; empty when there is none.
    std::string NameAt(int sliderIndex) const;

private:
    int ToPosition(int sliderIndex) const noexcept;
    int ToSliderIndex(int position) const noexcept;

    int m_nCount = 0;
    int m_nOriginal = -1; // position of the original level, -1 when none
    bool m_bShowOriginal = false;
    int m_nCurrent = 0;   // position
};
