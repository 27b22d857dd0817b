/*
 * Reads the numbered level keys from the user's registry and translates between their positions
 * and slider indexes, which skip the level marked Original unless ShowOriginalSettings is on. Read
 * takes the snapshot the conversions rely on; NameAt goes back to the registry for each name.
 */
#include "host/stored_levels.h"

#include "foundation/names.h"
#include "foundation/settings.h"

#include <algorithm>

namespace {

std::string LevelKey(int position)
{
    return std::string(names::kSettingsKey) + "\\Levels\\" + std::to_string(position);
}

} // namespace

CStoredLevels CStoredLevels::Read()
{
    CStoredLevels levels;
    // Levels are numbered from 0 without gaps; the first missing key ends them.
    for (int position = 0; position < 1000; ++position) {
        HKEY key = nullptr;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, LevelKey(position).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            break;
        ::RegCloseKey(key);
        // The first marked level wins; later marks are ignored.
        if (levels.m_nOriginal < 0 && ReadRegDword(HKEY_CURRENT_USER, LevelKey(position).c_str(), "Original", 0))
            levels.m_nOriginal = position;
        levels.m_nCount = position + 1;
    }
    levels.m_bShowOriginal = ReadSetting(setting::ShowOriginalSettings);
    // Limited while still unsigned, so a huge value cannot turn negative: 5 with three levels
    // becomes 2, and with none 0.
    levels.m_nCurrent = static_cast<int>(std::min<DWORD>(ReadSetting(setting::CurrentLevel),
                                                         static_cast<DWORD>(std::max(levels.m_nCount - 1, 0))));
    return levels;
}

int CStoredLevels::SliderCount() const noexcept
{
    return m_bShowOriginal ? m_nCount : std::max(m_nCount - 1, 0);
}

int CStoredLevels::CurrentSliderIndex() const noexcept
{
    // A hidden original at position 0 converts to -1, which becomes 0.
    return std::max(ToSliderIndex(m_nCurrent), 0);
}

int CStoredLevels::ToPosition(int sliderIndex) const noexcept
{
    if (sliderIndex < 0 || m_bShowOriginal || m_nOriginal < 0)
        return sliderIndex;
    // With the original hidden at 2, indexes 0, 1, 2 mean positions 0, 1, 3.
    return sliderIndex >= m_nOriginal ? sliderIndex + 1 : sliderIndex;
}

int CStoredLevels::ToSliderIndex(int position) const noexcept
{
    if (position < 0 || m_bShowOriginal || m_nOriginal < 0)
        return position;
    // The hidden original itself maps to the level before it: 2 becomes 1.
    return position >= m_nOriginal ? position - 1 : position;
}

std::string CStoredLevels::NameAt(int sliderIndex) const
{
    if (sliderIndex < 0 || sliderIndex >= SliderCount())
        return std::string();
    return ReadRegString(HKEY_CURRENT_USER, LevelKey(ToPosition(sliderIndex)).c_str(), "Name", "noName");
}
